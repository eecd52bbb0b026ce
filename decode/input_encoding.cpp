// Telling the encoding of a file from its first block.
#include "decode/input_encoding.h"

#include <cstring>

#include "decode/unicode_map.h"
#include "decode/utf8_scan.h"

namespace vorlex {

namespace {

// True when the block is UTF-8 (a sequence cut off at the end of the block counts as
// valid) and holds at least one byte above 0x7F.
bool looksUtf8(const char* block, std::size_t n) {
  const Utf8Scan scan = scanUtf8(block, n);
  return scan.valid && scan.nonAscii;
}

}  // namespace

std::string normalEncodingName(const std::string& name) {
  std::string n;
  for (char c : name) {
    if (c == '-' || c == '_') continue;
    n += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return n;
}

bool parseInputEncoding(const std::string& name, InputEncoding* encoding) {
  const std::string n = normalEncodingName(name);
  if (n == "auto") *encoding = InputEncoding::Auto;
  else if (n == "cp932" || n == "sjis" || n == "shiftjis" || n == "ms932" || n == "windows31j")
    *encoding = InputEncoding::Cp932;
  else if (n == "utf8") *encoding = InputEncoding::Utf8;
  else if (n == "utf16" || n == "utf16le") *encoding = InputEncoding::Utf16Le;
  else if (n == "utf16be") *encoding = InputEncoding::Utf16Be;
  else return false;
  return true;
}

Detected detectEncoding(const char* block, std::size_t n, InputEncoding chosen) {
  Detected d;
  const auto* b = reinterpret_cast<const unsigned char*>(block);
  const bool utf8Mark = n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF;
  const bool leMark = n >= 2 && b[0] == 0xFF && b[1] == 0xFE;
  const bool beMark = n >= 2 && b[0] == 0xFE && b[1] == 0xFF;
  const bool holdsZero = n > 0 && std::memchr(block, 0, n) != nullptr;
  switch (chosen) {
    case InputEncoding::Auto:
      if (utf8Mark) {
        d.encoding = InputEncoding::Utf8;
      } else if (leMark) {
        d.encoding = InputEncoding::Utf16Le;
      } else if (beMark) {
        d.encoding = InputEncoding::Utf16Be;
      } else if (holdsZero) {
        d.binary = true;
      } else if (looksUtf8(block, n)) {
        d.encoding = InputEncoding::Utf8;
      }
      break;
    case InputEncoding::Utf16Le:
    case InputEncoding::Utf16Be:
      d.encoding = beMark ? InputEncoding::Utf16Be : leMark ? InputEncoding::Utf16Le : chosen;
      break;
    default: d.encoding = chosen; break;
  }
  if (d.encoding == InputEncoding::Utf8 && utf8Mark) d.markLength = 3;
  if ((d.encoding == InputEncoding::Utf16Le && leMark) ||
      (d.encoding == InputEncoding::Utf16Be && beMark)) {
    d.markLength = 2;
  }
  // A file read as CP932 or UTF-8, detected or chosen, is binary when it holds a zero byte.
  if (holdsZero && (d.encoding == InputEncoding::Cp932 || d.encoding == InputEncoding::Utf8)) {
    d.binary = true;
  }
  return d;
}

}  // namespace vorlex
