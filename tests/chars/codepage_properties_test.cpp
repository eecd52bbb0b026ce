// Properties of the code page routines over every code: the tables in both directions,
// the hiragana/katakana inverse pair and the Shift_JIS to JIS transformation.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "chars/codepage.h"
#include "codepage_reference.h"
#include "test_support.h"

namespace vorlex {
namespace {

using test::hex;

TEST(CodePageProperties, ByteClassesOf932) {
  REQUIRE_CODE_PAGE_932();
  for (unsigned b = 0; b < 256; ++b) {
    // The ranges are written out here instead of being taken from the routines, so the loop is an
    // independent check of all 256 bytes.
    const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    const bool trail = (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
    EXPECT_EQ(_ismbblead(b) != 0, lead) << hex(b);
    EXPECT_EQ(_ismbbtrail(b) != 0, trail) << hex(b);
  }
}

TEST(CodePageProperties, WideAsciiRoundTrip) {
  REQUIRE_CODE_PAGE_932();
  // Collects the full-width forms to prove them distinct: 0x20 to 0x7E is 95 characters, so a form
  // used twice would leave the set smaller than 95.
  std::set<unsigned> wide;
  for (unsigned a = 0x20; a <= 0x7E; ++a) {
    const unsigned w = test::wideAscii(a);
    // Stops at once on a zero from the reference, since comparing against it further down would
    // say nothing about the routines.
    ASSERT_NE(w, 0u) << hex(a);
    wide.insert(w);
    EXPECT_EQ(hex(_mbbtombc(a)), hex(w)) << hex(a);
    EXPECT_EQ(hex(_mbctombb(w)), hex(a)) << hex(w);
  }
  EXPECT_EQ(wide.size(), 95u);
}

TEST(CodePageProperties, WideKatakanaRoundTrip) {
  REQUIRE_CODE_PAGE_932();
  for (unsigned b = 0xA1; b <= 0xDF; ++b) {
    EXPECT_EQ(hex(_mbbtombc(b)), hex(test::wideKatakana(b))) << hex(b);
    // Half-width katakana survive the trip out and back without loss; the opposite trip, starting
    // from full-width, does lose some letters, as a later test shows.
    EXPECT_EQ(hex(_mbctombb(_mbbtombc(b))), hex(b)) << hex(b);
  }
}

TEST(CodePageProperties, ToFullWidthChangesOnlyAsciiAndHalfWidthKana) {
  REQUIRE_CODE_PAGE_932();
  // The whole 16-bit range is walked so that a change to any code outside the two ranges is
  // noticed. ASSERT ends the test at the first mismatch, which avoids thousands of repeated
  // failures.
  for (unsigned c = 0; c <= 0xFFFF; ++c) {
    unsigned expected = c;
    if (c >= 0x20 && c <= 0x7E) expected = test::wideAscii(c);
    if (c >= 0xA1 && c <= 0xDF) expected = test::wideKatakana(c);
    ASSERT_EQ(hex(_mbbtombc(c)), hex(expected)) << hex(c);
  }
}

TEST(CodePageProperties, ToSingleByteUndoesWideAsciiAndNarrowsKana) {
  REQUIRE_CODE_PAGE_932();
  // The inverse of wideAscii, indexed by full-width code. Zero can mark the codes without an ASCII
  // form because the smallest value stored is 0x20.
  std::vector<unsigned> narrowAscii(65536);
  for (unsigned a = 0x20; a <= 0x7E; ++a) narrowAscii[test::wideAscii(a)] = a;
  for (unsigned c = 0; c <= 0xFFFF; ++c) {
    unsigned expected = c;
    // ASCII is looked up first, then kana and punctuation; a code found in neither must come back
    // unchanged.
    if (narrowAscii[c]) expected = narrowAscii[c];
    else if (const uint8_t h = test::halfWidthKana(c)) expected = h;
    ASSERT_EQ(hex(_mbctombb(c)), hex(expected)) << hex(c);
  }
}

TEST(CodePageProperties, BackAndForthLosesOnlyMarksSmallAndOldLetters) {
  REQUIRE_CODE_PAGE_932();
  // Voiced and semi-voiced katakana, ヮ, ヰヱ and ヴヵヶ: no half-width form of their own.
  const std::set<unsigned> lossy = {0x834B, 0x834D, 0x834F, 0x8351, 0x8353, 0x8355, 0x8357, 0x8359,
                                    0x835B, 0x835D, 0x835F, 0x8361, 0x8364, 0x8366, 0x8368, 0x836F,
                                    0x8370, 0x8372, 0x8373, 0x8375, 0x8376, 0x8378, 0x8379, 0x837B,
                                    0x837C, 0x838E, 0x8390, 0x8391, 0x8394, 0x8395, 0x8396};
  for (unsigned c = 0x8340; c <= 0x8396; ++c) {
    if (c == 0x837F) continue;
    // A letter returns to itself exactly when it is not in the lossy set. For example 0x834B
    // narrows to 0xB6, which widens to 0x834A, the letter without its mark.
    EXPECT_EQ(_mbbtombc(_mbctombb(c)) == c, lossy.count(c) == 0) << hex(c);
  }
  for (unsigned c = 0x829F; c <= 0x82F1; ++c) {
    // Hiragana never comes back, because the half-width form widens to katakana: 0x82A0 becomes
    // 0xB1 and then 0x8341.
    EXPECT_NE(hex(_mbbtombc(_mbctombb(c))), hex(c)) << "hiragana " << hex(c);
  }
}

TEST(CodePageProperties, HiraganaAndKatakanaAreInversePairs) {
  REQUIRE_CODE_PAGE_932();
  for (unsigned c = 0; c <= 0xFFFF; ++c) {
    const bool hira = c >= 0x829F && c <= 0x82F1;
    const bool kata = c >= 0x8340 && c <= 0x8396 && c != 0x837F;
    ASSERT_EQ(_ismbchira(c), hira ? 1 : 0) << hex(c);
    ASSERT_EQ(_ismbckata(c), kata ? 1 : 0) << hex(c);
    // Each hiragana must map into the convertible katakana and back to itself, and the branch
    // below checks the same from the other side, so together they prove a one-to-one pairing.
    if (hira) {
      const unsigned k = _mbctokata(c);
      ASSERT_TRUE(k >= 0x8340 && k <= 0x8393 && k != 0x837F) << hex(c) << " -> " << hex(k);
      ASSERT_EQ(hex(_mbctohira(k)), hex(c));
    } else {
      ASSERT_EQ(hex(_mbctokata(c)), hex(c));
    }
    // The bound is 0x8393 and not 0x8396: the last three katakana belong to the class but have no
    // hiragana and must stay unchanged.
    if (kata && c <= 0x8393) {
      const unsigned h = _mbctohira(c);
      ASSERT_TRUE(h >= 0x829F && h <= 0x82F1) << hex(c) << " -> " << hex(h);
      ASSERT_EQ(hex(_mbctokata(h)), hex(c));
    } else {
      ASSERT_EQ(hex(_mbctohira(c)), hex(c));
    }
  }
}

// JIS X 0208 back to Shift_JIS, the inverse of the transformation under test.
unsigned jisToShiftJis(unsigned j) {
  const unsigned row = j >> 8, column = j & 0xFF;
  // Two rows share a lead byte, so the row offset is halved. Row 0x24 gives (3 >> 1) + 0x81 =
  // 0x82.
  unsigned hi = ((row - 0x21) >> 1) + 0x81;
  // Lead bytes jump from 0x9F to 0xE0 because 0xA0 to 0xDF are not lead bytes; row 0x5F first
  // gives 0xA0 and then 0xE0.
  if (hi > 0x9F) hi += 0x40;
  unsigned lo;
  // Odd rows take trail bytes 0x40 to 0x9E, with one added from column 0x60 on to skip 0x7F. Even
  // rows start at 0x9F, so 0x2422 becomes 0x82A0.
  if (row & 1) lo = column + 0x1F + (column >= 0x60 ? 1 : 0);
  else lo = column + 0x7E;
  return hi << 8 | lo;
}

TEST(CodePageProperties, JisCodesOnlyForLegalPairsBelowLead0xF0) {
  REQUIRE_CODE_PAGE_932();
  std::set<unsigned> seen;
  for (unsigned c = 0; c <= 0xFFFF; ++c) {
    const unsigned j = _mbcjmstojis(c);
    // The expectation relies on _ismbclegal, whose byte ranges are checked by the tests of the
    // byte classes.
    const bool expectCode = _ismbclegal(c) && (c >> 8) < 0xF0;
    if (!expectCode) {
      ASSERT_EQ(j, 0u) << hex(c);
      continue;
    }
    ASSERT_TRUE((j >> 8) >= 0x21 && (j >> 8) <= 0x7E && (j & 0xFF) >= 0x21 && (j & 0xFF) <= 0x7E)
        << hex(c) << " -> " << hex(j);
    // Undoing the conversion must give the original code, which catches a result that lies in
    // range but in the wrong row or column.
    ASSERT_EQ(hex(jisToShiftJis(j)), hex(c));
    ASSERT_TRUE(seen.insert(j).second) << hex(c);
  }
  // The 47 lead bytes below 0xF0 with 188 trail bytes each make 8836 codes, which is 94 rows of 94
  // columns, so the JIS square is filled completely and without repeats.
  EXPECT_EQ(seen.size(), 94u * 94u);
}

TEST(CodePageProperties, SingleByteModeConvertsNothing) {
  REQUIRE_SINGLE_BYTE_MODE();
  for (unsigned c = 0; c <= 0xFFFF; ++c) {
    ASSERT_EQ(_mbbtombc(c), c) << hex(c);
    ASSERT_EQ(_mbctombb(c), c) << hex(c);
    ASSERT_EQ(_mbctohira(c), c) << hex(c);
    ASSERT_EQ(_mbctokata(c), c) << hex(c);
    ASSERT_EQ(_mbcjmstojis(c), c) << hex(c);
    // The three results are combined with OR, so a nonzero answer from one of them fails the
    // check.
    ASSERT_EQ(_ismbchira(c) | _ismbckata(c) | _ismbclegal(c), 0) << hex(c);
  }
}

}  // namespace
}  // namespace vorlex
