// The scores of the CP932 and EUC-JP readings of a block, by the JIS row of each
// double-byte character (CP932's codes are JIS X 0208's rows and cells, rearranged).
#include "decode/detection_score.h"

namespace vorlex {

namespace {

constexpr long kInvalid = -10;

// A character of JIS X 0208 (or of the vendor rows past it) by its row, 1-94 (CP932's
// user-defined and IBM rows lie past 94).
long rowScore(unsigned row) {
  if (row == 4 || row == 5) return 4;     // hiragana, katakana
  if (row >= 16 && row <= 47) return 3;   // the first level of kanji
  if (row == 1) return 2;                 // punctuation: 、。・ー「」
  if (row == 3 || (row >= 48 && row <= 84)) return 1;  // full-width letters, the second level
  if (row == 2 || (row >= 6 && row <= 8) || row == 13) return 0;  // symbols, Greek, Cyrillic, lines
  return -2;  // rows no common text uses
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

ReadingScore scoreCp932(const unsigned char* s, std::size_t n) {
  ReadingScore r;
  unsigned char prev = 0;
  for (std::size_t i = 0; i < n;) {
    const unsigned char b = s[i];
    if (b < 0x80) {
      prev = 0;
      ++i;
    } else if (b >= 0xA1 && b <= 0xDF) {
      r.score += halfWidthScore(b, prev);
      prev = b;
      ++i;
    } else if (cp932Lead(b)) {
      prev = 0;
      if (i + 1 >= n) break;  // cut off
      const unsigned char t = s[i + 1];
      if (!cp932Trail(t)) {
        r.score += kInvalid;
        ++r.invalid;
        ++i;
        continue;
      }
      const unsigned lead = b < 0xA0 ? b - 0x81u : b - 0xC1u;
      r.score += rowScore(lead * 2 + (t >= 0x9F ? 2 : 1));
      i += 2;
    } else {
      prev = 0;
      r.score += kInvalid;
      ++r.invalid;
      ++i;
    }
  }
  return r;
}

ReadingScore scoreEucJp(const unsigned char* s, std::size_t n) {
  ReadingScore r;
  const auto bad = [&r]() {
    r.score += kInvalid;
    ++r.invalid;
  };
  for (std::size_t i = 0; i < n;) {
    const unsigned char b = s[i];
    if (b < 0x80) {
      ++i;
    } else if (b == 0x8E) {  // half-width katakana
      if (i + 1 >= n) break;
      if (s[i + 1] >= 0xA1 && s[i + 1] <= 0xDF) {
        r.score += 1;
        i += 2;
      } else {
        bad();
        ++i;
      }
    } else if (b == 0x8F) {  // JIS X 0212 and JIS X 0213's second plane: rare
      if (i + 2 >= n) break;
      if (eucByte(s[i + 1]) && eucByte(s[i + 2])) {
        r.score -= 1;
        i += 3;
      } else {
        bad();
        ++i;
      }
    } else if (eucByte(b)) {
      if (i + 1 >= n) break;
      if (eucByte(s[i + 1])) {
        r.score += rowScore(b - 0xA0u);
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
  return r;
}

}  // namespace vorlex
