// The names under which CP932 passes unchanged, and how a byte that does not convert is
// shown.
#include <cctype>
#include <cstdio>

#include "platform/text_converter.h"

namespace vorlex::platform {

bool namesCp932(const std::string& encoding) {
  std::string n;
  for (char c : encoding) {
    if (c != '-' && c != '_') n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return n == "cp932" || n == "ms932" || n == "windows31j" || n == "shiftjis" || n == "sjis" ||
         n == "xsjis";
}

void appendEscaped(std::string& out, unsigned char byte) {
  char text[8];
  std::snprintf(text, sizeof text, "\\x%02X", byte);
  out += text;
}

}  // namespace vorlex::platform
