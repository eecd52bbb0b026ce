// The character unit: decoding the first character of a text, its width, set membership
// and the ignorable test.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "chars/mbchar.h"
#include "test_support.h"

namespace vorlex {
namespace {

using test::hex;

// Decoding is checked against the code page's own byte tests: for two-byte texts with a nonzero
// first byte, _ismbblead and _ismbbtrail decide which code and width fromText must give. The
// MbCharUnit tests then cover the default value, the terminator and set membership. Their set
// cases carry two answers, because the same bytes form different characters under 932 and in
// single-byte mode.
TEST(CharQueries, EveryTwoByteTextDecodesWithinItsBytes) {
  // The width always equals the bytes the character took, and a code above 0xFF comes
  // only from a legal pair.
  for (unsigned b0 = 1; b0 < 256; ++b0) {
    for (unsigned b1 = 0; b1 < 256; ++b1) {
      // With b1 at 0 a lead byte stands alone before the terminator, so the expected code is b0
      // with width 1.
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
  // Under 932 the set is walked by whole characters, so 0x60 is not found in the pair 82 60. The
  // single-byte answers follow the low byte: 0x8260 is found through 0x60, while 0x8261 fails
  // because 0x61 is absent.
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
  if (!test::under932() && !test::singleByteMode()) GTEST_SKIP() << "other double-byte code page";
  for (const InSetCase& c : cases) {
    SCOPED_TRACE(c.what);
    const int expected = test::under932() ? c.under932 : c.singleByte;
    EXPECT_EQ(MbChar(static_cast<uint16_t>(c.code)).inSet(c.set), expected);
  }
}

}  // namespace
}  // namespace vorlex
