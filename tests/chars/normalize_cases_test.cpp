// The normalized operations of MbChar: set membership and narrowing symbols.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "chars/mbchar.h"
#include "support/test_modes.h"
#include "test_support.h"

namespace vorlex {
namespace {

using test::hex;
using test::textOf;

// Membership and the ignorable test run under flags that a CompareFlagsScope sets, with
// testNormalizer() called inside that scope. The set tests first prove that empty and null sets
// match nothing, then compare the same kind of text with folding off and on. Narrowing symbols
// takes no normalizer, so its test sets no flags and needs only code page 932. The value here is
// 0x28.
constexpr int32_t kDialogDefaults = 0x08 | 0x20;  // both check boxes unchecked

TEST(NormalizedMbChar, NoCharStaysNoCharAndOnlyTheTerminatorIsIgnorable) {
  // The word -1 sets every bit, so bits that the tables do not read are covered too.
  for (int32_t flags : {0, 0x28, 0x7F, -1}) {
    test::CompareFlagsScope scope(flags);
    EXPECT_EQ(MbChar().normalized(vorlex::testing::testNormalizer()).code, NoChar);
    EXPECT_EQ(MbChar(0).isIgnorableNormalized(vorlex::testing::testNormalizer()), 1);
    EXPECT_EQ(MbChar('A').isIgnorableNormalized(vorlex::testing::testNormalizer()), 0);
    EXPECT_EQ(MbChar().isIgnorableNormalized(vorlex::testing::testNormalizer()), 0);
  }
}

TEST(NormalizedMbChar, InSetNormalized) {
  for (int32_t flags : {0, 0x28, 0x7F}) {
    test::CompareFlagsScope scope(flags);
    EXPECT_EQ(MbChar(0).inSetNormalized("A", vorlex::testing::testNormalizer()), 0);
    for (unsigned c = 0; c <= 0xFFFF; ++c) {
      ASSERT_EQ(
          MbChar(static_cast<uint16_t>(c)).inSetNormalized("", vorlex::testing::testNormalizer()),
          0)
          << hex(c);
      ASSERT_EQ(MbChar(static_cast<uint16_t>(c))
                    .inSetNormalized(nullptr, vorlex::testing::testNormalizer()),
                0)
          << hex(c);
    }
  }
  // The skip returns from the test, so it stands after the loops, which hold under any code page.
  // The texts below are built from codes of 932.
  REQUIRE_CODE_PAGE_932();
  const std::string fullWidthSmallA = textOf({0x8281});
  const std::string kanaSet = "xy" + textOf({0x82A0});
  {
    // Flags 0 fold nothing: 'A' stays apart from the full-width small letter 0x8281, and 0x60 must
    // not match the trail byte of 0x8260. The block ends this scope before the next one sets its
    // flags.
    test::CompareFlagsScope scope(0);
    EXPECT_EQ(
        MbChar('A').inSetNormalized(fullWidthSmallA.c_str(), vorlex::testing::testNormalizer()), 0);
    EXPECT_EQ(
        MbChar(0x60).inSetNormalized(textOf({0x8260}).c_str(), vorlex::testing::testNormalizer()),
        0);
    EXPECT_EQ(MbChar(0x8260).inSetNormalized(textOf({'x', 0x8260}).c_str(),
                                             vorlex::testing::testNormalizer()),
              1);
  }
  // Under 0x28 the letter matches across both case and width, 'A' against 0x8281. Half-width
  // katakana 0xB1 likewise meets hiragana 0x82A0, which shows that the characters of the set are
  // folded as well as the one sought.
  test::CompareFlagsScope scope(kDialogDefaults);
  EXPECT_EQ(MbChar('A').inSetNormalized(fullWidthSmallA.c_str(), vorlex::testing::testNormalizer()),
            1);
  EXPECT_EQ(MbChar(0xB1).inSetNormalized(kanaSet.c_str(), vorlex::testing::testNormalizer()), 1);
  EXPECT_EQ(MbChar(0xB2).inSetNormalized(kanaSet.c_str(), vorlex::testing::testNormalizer()), 0);
  // A set ending in a lone lead byte is walked without reading past it.
  EXPECT_EQ(MbChar(0x82).inSetNormalized("a\x82", vorlex::testing::testNormalizer()), 1);
}

TEST(NormalizedMbChar, NarrowSymbolsInPlace) {
  REQUIRE_CODE_PAGE_932();
  struct Narrowing {
    unsigned wide, narrow;
  };
  // The rows from 0x8149 on must come back unchanged: a full-width exclamation mark, letters,
  // kana, the ideographic space and codes that are already narrow.
  const Narrowing symbols[] = {
      {0x8143, ','},    {0x8144, '.'},    {0x817B, '+'},    {0x817C, '-'},    {0x815E, '/'},
      {0x8196, '*'},    {0x8181, '='},    {0x8194, '#'},    {0x8190, '$'},    {0x8193, '%'},
      {0x818F, '\\'},   {0x8197, '@'},    {0x8169, '('},    {0x816A, ')'},    {0x816D, '['},
      {0x816E, ']'},    {0x8149, 0x8149}, {0x8281, 0x8281}, {0x8260, 0x8260}, {0x82A0, 0x82A0},
      {0x8140, 0x8140}, {'A', 'A'},       {'1', '1'},       {0, 0},
  };
  for (const Narrowing& n : symbols) {
    MbChar c(static_cast<uint16_t>(n.wide));
    EXPECT_EQ(&c.narrowSymbols(), &c);
    EXPECT_EQ(hex(c.code), hex(n.narrow)) << hex(n.wide);
  }
  // The full-width digits are consecutive from 0x824F, so 0x8252 must become '3'.
  for (unsigned d = 0; d < 10; ++d) {
    MbChar c(static_cast<uint16_t>(0x824F + d));
    EXPECT_EQ(c.narrowSymbols().code, '0' + d);
  }
}

}  // namespace
}  // namespace vorlex
