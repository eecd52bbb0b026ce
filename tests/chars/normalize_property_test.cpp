// The library's normalization tables against the reference implementation, for every
// code under every combination of the CompareFlags bits and a few words with bits the
// tables do not read (the Japanese folds have tests of their own).
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "chars/mbchar.h"
#include "chars/normalize.h"
#include "normalize_reference.h"
#include "support/test_modes.h"
#include "test_support.h"

namespace vorlex {
namespace {

using test::hex;

// Each table is compared with the slow reference for all 65536 codes under 134 flag words: the 128
// combinations of the low seven bits and six words with higher bits. The same comparison is then
// made through MbChar, with the flags coming from a scope instead of an argument. The last test
// compares addresses to prove which flag words share a table.
std::vector<int32_t> flagWords() {
  std::vector<int32_t> words;
  for (int32_t f = 0; f < 128; ++f) words.push_back(f);
  for (int32_t f :
       {0x80, 0x100, 0x7F | 0x8180, 0x28 | 0x10000, ~kJapaneseCodeFoldBits, INT32_MIN}) {
    words.push_back(f);
  }
  return words;
}

TEST(NormalizeProperty, TablesMatchTheReferenceForEveryCodeAndFlags) {
  for (int32_t flags : flagWords()) {
    const Normalizer& table = Normalizer::forFlags(flags);
    // Stays true only while the reference leaves the codes unchanged, so it can be held against
    // isIdentity() only after the whole loop.
    bool identity = true;
    for (unsigned c = 0; c <= 0xFFFF; ++c) {
      const uint16_t expected = test::referenceNormalized(static_cast<uint16_t>(c), flags);
      identity = identity && expected == c;
      ASSERT_EQ(hex(table(static_cast<uint16_t>(c))), hex(expected))
          << "code " << hex(c) << " flags " << hex(static_cast<uint32_t>(flags));
    }
    EXPECT_EQ(table.isIdentity(), identity) << hex(static_cast<uint32_t>(flags));
  }
}

TEST(NormalizeProperty, NormalizedReadsTheCurrentCompareFlags) {
  // The word 0x7F | 0x300 carries bits above the low seven, and 0x51 sets only some of those
  // seven.
  for (int32_t flags : {0, 0x28, 0x7F | 0x300, 0x51}) {
    test::CompareFlagsScope scope(flags);
    for (unsigned c = 0; c <= 0xFFFF; ++c) {
      ASSERT_EQ(
          hex(MbChar(static_cast<uint16_t>(c)).normalized(vorlex::testing::testNormalizer()).code),
          hex(test::referenceNormalized(static_cast<uint16_t>(c), flags)))
          << "code " << hex(c) << " flags " << hex(static_cast<uint32_t>(flags));
    }
  }
}

TEST(NormalizeProperty, TheSameTableServesTheSameEffectiveBits) {
  // Equal addresses mean that bits the tables do not read are dropped before the lookup: 0x28 |
  // 0x8180 must find the table of 0x28, and -1 that of kTableFlagBits. A bit that is read, such as
  // CF_FOLD_VARIANTS, must lead to another table.
  EXPECT_EQ(&Normalizer::forFlags(0x28), &Normalizer::forFlags(0x28 | 0x8180));
  EXPECT_EQ(&Normalizer::forFlags(-1), &Normalizer::forFlags(kTableFlagBits));
  EXPECT_NE(&Normalizer::forFlags(0x28), &Normalizer::forFlags(0x28 | CF_FOLD_VARIANTS));
  EXPECT_NE(&Normalizer::forFlags(0x28), &Normalizer::forFlags(0x20));
}

}  // namespace
}  // namespace vorlex
