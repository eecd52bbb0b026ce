// The CP932 and Unicode look-ups through the Windows code page 932 tables.
#ifdef _WIN32
#include <windows.h>

#include <string>

#include "decode/unicode_map.h"

namespace vorlex {

bool platformOpenUnicodeMap(std::string* error) {
  if (IsValidCodePage(932)) return true;
  *error = "this system has no code page 932";
  return false;
}

uint32_t platformUnicodeOf(uint16_t code) {
  char in[2];
  int n = 0;
  if (code > 0xFF) in[n++] = static_cast<char>(code >> 8);
  in[n++] = static_cast<char>(code & 0xFF);
  if (n == 1 && IsDBCSLeadByteEx(932, static_cast<BYTE>(in[0]))) return kNoCharacter;
  wchar_t w[2];
  const int got = MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, in, n, w, 2);
  return got == 1 ? w[0] : kNoCharacter;
}

uint32_t platformCp932Of(uint32_t codePoint) {
  if (codePoint >= 0xD800 && codePoint <= 0xDFFF) return kNoCharacter;
  const wchar_t w = static_cast<wchar_t>(codePoint);
  char out[4];
  BOOL lossy = FALSE;
  const int n =
      WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, &w, 1, out, sizeof out, nullptr, &lossy);
  if (lossy || n < 1 || n > 2) return kNoCharacter;
  if (n == 1) return static_cast<unsigned char>(out[0]);
  return (static_cast<uint32_t>(static_cast<unsigned char>(out[0])) << 8) |
         static_cast<unsigned char>(out[1]);
}

}  // namespace vorlex
#endif
