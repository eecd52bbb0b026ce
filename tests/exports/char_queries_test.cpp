// The exports sjis, isbytes and jis: the first character of a text, its code, its width
// and its JIS code, with the character unit's width beside them.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "chars/mbchar.h"
#include "chars/test_support.h"
#include "vorlex32.h"

namespace vorlex {
namespace {

using test::hex;

struct QueryCase {
  const char* what;
  std::optional<std::string> text;  // nullopt: a null pointer
  // The first character's bytes with the lead byte high: 82 A0 gives 0x82A0. A lead byte without a
  // valid trail byte counts alone, so 82 20 gives 0x0082.
  unsigned sjisCode;
  int width;
  // Under 932 this is 0 for single bytes and for pairs such as F0 40; in single-byte mode each row
  // repeats sjisCode, 0xFFFF for null included.
  unsigned jisCode;
};

// The table arrives as a pointer, so n must be its exact row count. A failed expectation doesn't
// stop the loop, and the trace names its row.
void checkQueries(const QueryCase* cases, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    const QueryCase& c = cases[i];
    SCOPED_TRACE(c.what);
    // Keeps null apart from empty text, which differ in code (0xFFFF against 0) though both have
    // width 1. The pointer stays good while the caller's table lives.
    const char* text = c.text ? c.text->c_str() : nullptr;
    EXPECT_EQ(sjis(text), c.sjisCode);
    EXPECT_EQ(isbytes(text), c.width);
    EXPECT_EQ(jis(text), c.jisCode);
    EXPECT_EQ(MbChar().fromText(text).width(), c.width);
  }
}

TEST(CharQueries, FirstCharacterUnder932) {
  REQUIRE_CODE_PAGE_932();
  const QueryCase cases[] = {
      {"null pointer", std::nullopt, 0xFFFF, 1, 0},
      {"empty text", "", 0x0000, 1, 0},
      {"A", "A", 0x0041, 1, 0},
      {"AB", "AB", 0x0041, 1, 0},
      {"half-width a", "\xB1", 0x00B1, 1, 0},
      {"hiragana a", "\x82\xA0", 0x82A0, 2, 0x2422},
      {"hiragana a i", "\x82\xA0\x82\xA2", 0x82A0, 2, 0x2422},
      {"kanji a", "\x88\x9F", 0x889F, 2, 0x3021},
      {"ideographic space", "\x81\x40", 0x8140, 2, 0x2121},
      {"lone lead byte", "\x82", 0x0082, 1, 0},
      {"lead byte then space", "\x82 ", 0x0082, 1, 0},
      {"lead byte then 0x7F", "\x82\x7F", 0x0082, 1, 0},
      {"lead byte then 0xFD", "\x82\xFD", 0x0082, 1, 0},
      {"user-defined area", "\xF0\x40", 0xF040, 2, 0},
      {"last lead and trail", "\xFC\xFC", 0xFCFC, 2, 0},
      {"0x80 is no lead byte", "\x80\x40", 0x0080, 1, 0},
      {"0xA0 is no lead byte", "\xA0\x40", 0x00A0, 1, 0},
      {"0xFD is no lead byte", "\xFD\x40", 0x00FD, 1, 0},
  };
  checkQueries(cases, std::size(cases));
}

// The same bytes split differently here: 82 A0 is one character of width 2 under 932, but now 82
// alone, width 1.
TEST(CharQueries, FirstCharacterInSingleByteMode) {
  REQUIRE_SINGLE_BYTE_MODE();
  const QueryCase cases[] = {
      {"null pointer", std::nullopt, 0xFFFF, 1, 0xFFFF},
      {"empty text", "", 0x0000, 1, 0x0000},
      {"A", "A", 0x0041, 1, 0x0041},
      {"half-width a", "\xB1", 0x00B1, 1, 0x00B1},
      {"hiragana a", "\x82\xA0", 0x0082, 1, 0x0082},
      {"ideographic space", "\x81\x40", 0x0081, 1, 0x0081},
      {"user-defined area", "\xF0\x40", 0x00F0, 1, 0x00F0},
  };
  checkQueries(cases, std::size(cases));
}

}  // namespace
}  // namespace vorlex
