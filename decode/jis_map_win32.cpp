// The JIS planes through the Windows code page 20932 (EUC-JP with JIS X 0208 and 0212).
#ifdef _WIN32
#include <windows.h>

#include "decode/jis_map.h"

namespace vorlex {

bool platformJisChar(int plane, unsigned row, unsigned cell, JisChar* out) {
  char code[3];
  int n = 0;
  if (plane == 2) code[n++] = static_cast<char>(0x8F);
  code[n++] = static_cast<char>(0xA0 + row);
  // Rows and cells 1-94 land on 0xA1-0xFE, so row 1, cell 1 is 0xA1 0xA1, with 0x8F in front for
  // plane 2.
  code[n++] = static_cast<char>(0xA0 + cell);
  wchar_t w[4];
  const int got = MultiByteToWideChar(20932, MB_ERR_INVALID_CHARS, code, n, w, 4);
  if (got < 1 || got > 2) return false;
  uint32_t c = w[0];
  // Two units pass only as a surrogate pair: 0xD840 0xDC0B gives 0x10000 + 0x10000 + 0x0B =
  // U+2000B.
  if (got == 2) {
    if (w[0] < 0xD800 || w[0] > 0xDBFF || w[1] < 0xDC00 || w[1] > 0xDFFF) return false;
    c = 0x10000 + ((w[0] - 0xD800u) << 10) + (w[1] - 0xDC00u);
  }
  if (c == 0xFFFD) return false;
  out->codePoint[0] = c;
  out->count = 1;
  return true;
}

}  // namespace vorlex
#endif
