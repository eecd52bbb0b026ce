// The characters of the JIS planes that EUC-JP and ISO-2022-JP spell: plane 1 (JIS X 0208
// with the vendor rows of eucJP-ms and the additions of JIS X 0213) and plane 2 (JIS X
// 0212 with the IBM rows of eucJP-ms, and the rows of JIS X 0213's second plane, which
// JIS X 0212 leaves free). A code is a row and a cell, each 1-94.
//
// Where two of these sets give one code different characters, plane 1 takes JIS X 0213's
// (so row 1 reads as JIS has it: 0x2141 is U+301C WAVE DASH, as in plain EUC-JP) and then
// eucJP-ms's (its NEC rows and its user-defined rows 85-94 where JIS X 0213 has nothing);
// plane 2 takes eucJP-ms's characters other than its private-use ones, then JIS X 0213's.
//
// The mapping is the platform's (iconv's EUC-JISX0213 and EUC-JP-MS; on Windows code page
// 20932, which has JIS X 0208 and 0212 only), looked up once per code and kept; every
// thread may call jisCharOf at once.
#pragma once

#include <cstdint>

namespace vorlex {

// What a code stands for: one code point, or two (a kana with a combining mark, as JIS X
// 0213 has some); count 0 when the code has no character.
struct JisChar {
  uint32_t codePoint[2] = {0, 0};
  int count = 0;
};

// The character of plane 1 or 2 at row and cell (1-94 each; anything else has none).
JisChar jisCharOf(int plane, unsigned row, unsigned cell);

// The platform side (jis_map_posix.cpp, jis_map_win32.cpp): one look-up, called under a
// lock; false when the code has no character.
bool platformJisChar(int plane, unsigned row, unsigned cell, JisChar* out);

}  // namespace vorlex
