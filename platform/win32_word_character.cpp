// Word characters on Windows: the character type tables of the system.
#ifdef _WIN32
#include <windows.h>

#include <cstdint>

#include "platform/word_character.h"

namespace vorlex::platform {

bool isAlphanumeric(uint32_t codePoint) {
  wchar_t units[2];
  int n = 1;
  if (codePoint > 0xFFFF) {
    units[0] = static_cast<wchar_t>(0xD800 + ((codePoint - 0x10000) >> 10));
    units[1] = static_cast<wchar_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
    n = 2;
  } else {
    units[0] = static_cast<wchar_t>(codePoint);
  }
  WORD types[2] = {};
  if (!GetStringTypeW(CT_CTYPE1, units, n, types)) return false;
  return (types[0] & (C1_ALPHA | C1_DIGIT)) != 0;
}

}  // namespace vorlex::platform
#endif
