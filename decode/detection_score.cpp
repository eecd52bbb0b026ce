// The scores of the CP932 and EUC-JP readings of a block, by the JIS row of each
// double-byte character (CP932's codes are JIS X 0208's rows and cells, rearranged).
#include "decode/detection_score.h"

#include <cstdint>

namespace vorlex {

namespace {

constexpr long kInvalid = -10;

// The kanji that Japanese text holds most often (some two hundred, all of the first
// level), by their EUC-JP codes, in order: they count more than the rest of their level,
// so that two of them read as EUC-JP outweigh the four half-width katakana of CP932 that
// the same bytes are.
constexpr uint16_t kFrequentKanji[] = {
    0xB0CA, 0xB0D5, 0xB0EC, 0xB1A6, 0xB1AB, 0xB1DF, 0xB1FE, 0xB2BC, 0xB2BD, 0xB2BF, 0xB2C3, 0xB2C8,
    0xB2D0, 0xB2F1, 0xB3A6, 0xB3AB, 0xB3B0, 0xB3C6, 0xB3D8, 0xB3E8, 0xB4D6, 0xB4D8, 0xB4FC, 0xB5A1,
    0xB5A4, 0xB5AD, 0xB5C4, 0xB5D9, 0xB6AF, 0xB6C8, 0xB6E2, 0xB6E5, 0xB7D0, 0xB7E8, 0xB7EB, 0xB7EE,
    0xB8A2, 0xB8AB, 0xB8B5, 0xB8BD, 0xB8C0, 0xB8DE, 0xB8E1, 0xB8E5, 0xB8EC, 0xB8F8, 0xB9BB, 0xB9CD,
    0xB9D4, 0xB9E2, 0xB9E7, 0xB9F1, 0xBAA3, 0xBAB8, 0xBAC7, 0xBAD1, 0xBADF, 0xBAEE, 0xBBB0, 0xBBB3,
    0xBBBA, 0xBBC8, 0xBBCD, 0xBBD2, 0xBBD4, 0xBBD7, 0xBBE4, 0xBBF6, 0xBBFE, 0xBCA8, 0xBCAB, 0xBCB7,
    0xBCC2, 0xBCD2, 0xBCD4, 0xBCD6, 0xBCE7, 0xBCE8, 0xBCEA, 0xBDB8, 0xBDBD, 0xBDC5, 0xBDD0, 0xBDEA,
    0xBDF1, 0xBDF7, 0xBEAE, 0xBEE5, 0xBEEC, 0xBEF0, 0xBFA9, 0xBFB4, 0xBFB7, 0xBFCD, 0xBFE5, 0xBFF4,
    0xC0A9, 0xC0AD, 0xC0AE, 0xC0AF, 0xC0B5, 0xC0B8, 0xC0BE, 0xC0DF, 0xC0E8, 0xC0E9, 0xC0EE, 0xC1AA,
    0xC1B0, 0xC1B4, 0xC1EA, 0xC2B3, 0xC2BF, 0xC2CE, 0xC2D0, 0xC2E5, 0xC2E7, 0xC2EA, 0xC3CB, 0xC3CE,
    0xC3CF, 0xC3E6, 0xC4AB, 0xC4B4, 0xC4B9, 0xC4CC, 0xC4EA, 0xC5AA, 0xC5B7, 0xC5C0, 0xC5C5, 0xC5D4,
    0xC5D9, 0xC5DA, 0xC5EC, 0xC5F6, 0xC6B0, 0xC6B1, 0xC6BB, 0xC6C9, 0xC6E2, 0xC6EE, 0xC6F3, 0xC6FC,
    0xC6FE, 0xC7AF, 0xC7F2, 0xC8AC, 0xC8AF, 0xC8BE, 0xC9B4, 0xC9BD, 0xC9CA, 0xC9D4, 0xC9E3, 0xC9F4,
    0xCAAA, 0xCAAC, 0xCAB8, 0xCAB9, 0xCABF, 0xCACC, 0xCAD1, 0xCAEC, 0xCAF3, 0xCAFD, 0xCBA1, 0xCBCC,
    0xCBDC, 0xCBE8, 0xCBFC, 0xCCB1, 0xCCB5, 0xCCBE, 0xCCC0, 0xCCDA, 0xCCDC, 0xCCE4, 0xCCEE, 0xCCF3,
    0xCDA7, 0xCDB3, 0xCDD1, 0xCDD7, 0xCDE8, 0xCDF8, 0xCDFD, 0xCEA9, 0xCECF, 0xCFA2, 0xCFBB, 0xCFC2,
    0xCFC3,
};

// The same as a bit for each cell of the first level's rows (16-47), made once.
struct FrequentKanjiBits {
  uint64_t bits[32][2] = {};
  constexpr FrequentKanjiBits() {
    for (const uint16_t code : kFrequentKanji) {
      const unsigned row = (code >> 8) - 0xA0u - 16, cell = (code & 0xFF) - 0xA1u;
      bits[row][cell / 64] |= uint64_t{1} << (cell % 64);
    }
  }
};
constexpr FrequentKanjiBits kFrequentBits;

// row 16-47, cell 1-94.
bool frequentKanji(unsigned row, unsigned cell) {
  const unsigned c = cell - 1;
  return (kFrequentBits.bits[row - 16][c / 64] >> (c % 64)) & 1;
}

// A character of JIS X 0208 (or of the vendor rows past it) by its row and cell, 1-94
// (CP932's user-defined and IBM rows lie past 94).
long rowScore(unsigned row, unsigned cell) {
  if (row == 4 || row == 5) return 4;                                   // hiragana, katakana
  if (row >= 16 && row <= 47) return frequentKanji(row, cell) ? 5 : 3;  // the first level
  if (row == 1) return 2;                              // punctuation: 、。・ー「」
  if (row == 3 || (row >= 48 && row <= 84)) return 1;  // full-width letters, the second level
  if (row == 2 || (row >= 6 && row <= 8) || row == 13) return 0;  // symbols, Greek, Cyrillic, lines
  return -2;                                                      // rows no common text uses
}

bool halfWidthLetter(unsigned char b) { return b >= 0xA6 && b <= 0xDD; }

// A half-width katakana byte (A1-DF) after prev (0 when the last character was not one).
long halfWidthScore(unsigned char b, unsigned char prev) {
  if (halfWidthLetter(b)) return 2;
  if (b == 0xDE || b == 0xDF) return halfWidthLetter(prev) ? 1 : -5;  // the sound marks
  if (b == 0xA4 || b == 0xA5) return -2;
  return 0;  // ｡｢｣
}

bool cp932Lead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool cp932Trail(unsigned char b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }
bool eucByte(unsigned char b) { return b >= 0xA1 && b <= 0xFE; }

}  // namespace

void scoreCp932(const unsigned char* s, std::size_t end, ReadingScore* r) {
  std::size_t i = r->next;
  while (i < end) {
    const unsigned char b = s[i];
    if (b < 0x80) {
      r->prev = 0;
      ++i;
    } else if (b >= 0xA1 && b <= 0xDF) {
      r->score += halfWidthScore(b, r->prev);
      r->prev = b;
      ++i;
    } else if (cp932Lead(b)) {
      r->prev = 0;
      if (i + 1 >= end) break;  // cut off
      const unsigned char t = s[i + 1];
      if (!cp932Trail(t)) {
        r->score += kInvalid;
        ++r->invalid;
        ++i;
        continue;
      }
      const unsigned lead = b < 0xA0 ? b - 0x81u : b - 0xC1u;
      const bool even = t >= 0x9F;
      const unsigned cell = even ? t - 0x9Eu : t - 0x3Fu - (t >= 0x80 ? 1 : 0);
      r->score += rowScore(lead * 2 + (even ? 2 : 1), cell);
      i += 2;
    } else {
      r->prev = 0;
      r->score += kInvalid;
      ++r->invalid;
      ++i;
    }
  }
  r->next = i;
}

void scoreEucJp(const unsigned char* s, std::size_t end, ReadingScore* r) {
  const auto bad = [r]() {
    r->score += kInvalid;
    ++r->invalid;
  };
  std::size_t i = r->next;
  while (i < end) {
    const unsigned char b = s[i];
    if (b < 0x80) {
      ++i;
    } else if (b == 0x8E) {  // half-width katakana
      if (i + 1 >= end) break;
      if (s[i + 1] >= 0xA1 && s[i + 1] <= 0xDF) {
        r->score += 1;
        i += 2;
      } else {
        bad();
        ++i;
      }
    } else if (b == 0x8F) {  // JIS X 0212 and JIS X 0213's second plane: rare
      if (i + 2 >= end) break;
      if (eucByte(s[i + 1]) && eucByte(s[i + 2])) {
        r->score -= 1;
        i += 3;
      } else {
        bad();
        ++i;
      }
    } else if (eucByte(b)) {
      if (i + 1 >= end) break;
      if (eucByte(s[i + 1])) {
        r->score += rowScore(b - 0xA0u, s[i + 1] - 0xA0u);
        i += 2;
      } else {
        bad();
        ++i;
      }
    } else {
      bad();
      ++i;
    }
  }
  r->next = i;
}

}  // namespace vorlex
