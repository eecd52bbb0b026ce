// The character unit and the exports sjis, isbytes and jis: decoding the first character
// of a text, its width, set membership and the ignorable test.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "chars/mbchar.h"
#include "test_support.h"
#include "vorlex32.h"

namespace vorlex {
namespace {

using test::hex;

struct QueryCase {
  const char* what;
  std::optional<std::string> text;  // nullopt: a null pointer
  unsigned sjisCode;
  int width;
  unsigned jisCode;
};

// Holds isbytes and the width of MbChar to the same number, so the export and the class have to
// agree. A row without text passes a null pointer, which is not the same as empty text.
void checkQueries(const QueryCase* cases, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    const QueryCase& c = cases[i];
    SCOPED_TRACE(c.what);
    const char* text = c.text ? c.text->c_str() : nullptr;
    EXPECT_EQ(sjis(text), c.sjisCode);
    EXPECT_EQ(isbytes(text), c.width);
    EXPECT_EQ(jis(text), c.jisCode);
    EXPECT_EQ(MbChar().fromText(text).width(), c.width);
  }
}

TEST(CharQueries, FirstCharacterUnder932) {
  REQUIRE_CODE_PAGE_932();
  // A lead byte without a trail byte after it is a character of width 1, so 0x82 before 0x7F gives
  // 0x0082. The JIS code of 0x82A0 comes from (0x82 - 0x81) * 2 + 0x21 = 0x23, plus 1 because the
  // trail byte is at least 0x9F, and 0xA0 - 0x7E = 0x22, together 0x2422.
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

TEST(CharQueries, FirstCharacterInSingleByteMode) {
  REQUIRE_SINGLE_BYTE_MODE();
  // In this mode jis gives the same code as sjis, 0xFFFF for null included, where under 932 it
  // gives 0 for null and single bytes.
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

TEST(CharQueries, EveryTwoByteTextDecodesWithinItsBytes) {
  // The width always equals the bytes the character took, and a code above 0xFF comes
  // only from a legal pair.
  for (unsigned b0 = 1; b0 < 256; ++b0) {
    // Starting at 0 covers a lead byte at the end of the text, which must not take the terminator
    // as its second byte.
    for (unsigned b1 = 0; b1 < 256; ++b1) {
      const char text[3] = {static_cast<char>(b0), static_cast<char>(b1), 0};
      const MbChar c = MbChar().fromText(text);
      const bool pair = _ismbblead(b0) && _ismbbtrail(b1);
      ASSERT_EQ(c.code, pair ? (b0 << 8 | b1) : b0) << hex(b0 << 8 | b1);
      ASSERT_EQ(c.width(), pair ? 2 : 1) << hex(b0 << 8 | b1);
      ASSERT_EQ(c.isLegalPair(), pair ? 1 : 0) << hex(b0 << 8 | b1);
    }
  }
}

TEST(MbCharUnit, DefaultIsNoCharAndSingleByteTest) {
  EXPECT_EQ(MbChar().code, NoChar);
  EXPECT_EQ(MbChar().isSingleByte(), 0);
  // NoChar is not a single byte and still has width 1, so a width of 2 does not follow from
  // isSingleByte being 0.
  EXPECT_EQ(MbChar().width(), 1);
  EXPECT_EQ(MbChar(0).isSingleByte(), 1);
  EXPECT_EQ(MbChar(0xFF).isSingleByte(), 1);
  EXPECT_EQ(MbChar(0x100).isSingleByte(), 0);
}

TEST(MbCharUnit, IgnorableIsOnlyTheTerminator) {
  for (unsigned c = 0; c <= 0xFFFF; ++c) {
    ASSERT_EQ(MbChar(static_cast<uint16_t>(c)).isIgnorable(), c == 0 ? 1 : 0) << hex(c);
  }
}

struct InSetCase {
  const char* what;
  unsigned code;
  const char* set;
  int under932;
  int singleByte;
};

TEST(MbCharUnit, InSetComparesWholeCharacters) {
  // Under 932 the set is read by whole characters, so 0x60 is not found inside the pair 0x8260.
  // The single-byte answers follow the low byte of the code: 0x8260 is found through 0x60, and
  // 0x8261 is not, as the set has no 0x61. The terminator must not be found, although the set's
  // string ends in one.
  const InSetCase cases[] = {
      {"terminator, non-empty set", 0x0000, "A", 0, 0},
      {"null set", 0x0041, nullptr, 0, 0},
      {"empty set", 0x0041, "", 0, 0},
      {"A in xAy", 0x0041, "xAy", 1, 1},
      {"B not in xAy", 0x0042, "xAy", 0, 0},
      {"trail byte of a pair", 0x0060, "\x82\x60", 0, 1},
      {"the pair itself", 0x8260, "x\x82\x60", 1, 1},
      {"pair not in set", 0x8261, "\x82\x60", 0, 0},
      {"lead byte of a pair", 0x0082, "\x82\x60", 0, 1},
      {"backslash after a pair ending in 0x5C", 0x005C, "\x83\x5C", 0, 1},
      {"NoChar", NoChar, "\xFF", 0, 1},
  };
  // The table has answers for these two modes alone; after this check, not being under 932 means
  // single-byte mode.
  if (!test::under932() && !test::singleByteMode()) GTEST_SKIP() << "other double-byte code page";
  for (const InSetCase& c : cases) {
    SCOPED_TRACE(c.what);
    const int expected = test::under932() ? c.under932 : c.singleByte;
    EXPECT_EQ(MbChar(static_cast<uint16_t>(c.code)).inSet(c.set), expected);
  }
}

}  // namespace
}  // namespace vorlex
