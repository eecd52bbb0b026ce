// The Japanese per-code folds, each a table of codes it must equate and codes it must
// keep apart, and the kanji variant table against hand-picked pairs and the Chinese
// simplified forms it must leave out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chars/japanese_fold.h"
#include "chars/kanji_variants.h"
#include "chars/normalize.h"
#include "test_support.h"

namespace vorlex {
namespace {

using test::hex;

struct CodePair {
  uint16_t a, b;
};

struct PerCodeTable {
  int32_t flags;
  std::vector<CodePair> equal;
  std::vector<CodePair> apart;
};

void checkTable(const PerCodeTable& t) {
  const Normalizer& n = Normalizer::forFlags(t.flags);
  for (const CodePair& p : t.equal) {
    EXPECT_EQ(hex(n(p.a)), hex(n(p.b))) << hex(p.a) << " = " << hex(p.b);
  }
  for (const CodePair& p : t.apart) {
    EXPECT_NE(hex(n(p.a)), hex(n(p.b))) << hex(p.a) << " != " << hex(p.b);
  }
}

TEST(JapaneseFold, EachFoldEquatesItsCodesAndNoOthers) {
  REQUIRE_CODE_PAGE_932();
  const PerCodeTable tables[] = {
      {CF_FOLD_SOUND_MARKS,
       {{0x836E, 0x836F}, {0x836E, 0x8370}, {0x82A9, 0x82AA}, {0x8345, 0x8394}, {0x82C2, 0x82C3}},
       {{0x836E, 0x8371}, {0x8395, 0x834A}, {0x82A9, 0x834A}}},  // ハ ヒ, ヵ カ, か カ
      {CF_FOLD_SMALL_KANA,
       {{0x8340, 0x8341},
        {0x82C1, 0x82C2},
        {0x8396, 0x8350},
        {0x8395, 0x834A},
        {0xAF, 0xC2},
        {0xA7, 0xB1},
        {0x82EC, 0x82ED}},
       {{0x8341, 0x8343}, {0x82C2, 0x82C3}}},  // ア イ, つ づ
      {CF_FOLD_DASHES,
       {{0x815B, 0x849F},
        {0x815B, 0x84AA},
        {0x815B, 0x817C},
        {0x815B, 0x815C},
        {0x815B, 0x815D},
        {0x815B, 0xB0}},
       {{0x815B, 0x8160}, {0x815B, '='}}},  // ー ～
      {CF_FOLD_MIDDLE_DOTS, {{0x8145, 0xA5}}, {{0x8145, 0x8142}}},
      {CF_FOLD_V_SOUNDS,
       {{0x8394, 0x8375}, {0x8361, 0x8357}, {0x8364, 0x8359}, {0x8392, 0x8349}, {0xA6, 0xB5}},
       {{0x8394, 0x8374}, {0x8375, 0x8376}}},  // ヴ フ, ブ プ
      {CF_FOLD_VARIANTS,
       {{0xFBFC, 0x8D82}, {0xFAB1, 0x8DE8}, {0x9AA0, 0x8D91}, {0x9C41, 0x8D4C}, {0xE7B2, 0x95D3}},
       {{0x8D82, 0x8BB4}}},  // 高 橋
      // Combined with the kana and width folds of CompareFlags.
      {CF_FOLD_SMALL_KANA | CF_TOKATA | CF_TONARROW, {{0x82C1, 0xC2}, {0x8340, 0xB1}}, {}},
      {CF_FOLD_SOUND_MARKS | CF_TOHIRA, {{0x836F, 0x82CD}}, {}},
  };
  for (const PerCodeTable& t : tables) {
    SCOPED_TRACE(hex(static_cast<uint32_t>(t.flags)));
    checkTable(t);
  }
}

TEST(JapaneseFold, EveryTableIsIdempotent) {
  // A term is normalized, written out and normalized again: the second pass must keep it.
  for (int32_t flags : {kJapaneseCodeFoldBits, kJapaneseCodeFoldBits | CF_TONARROW | CF_TOKATA,
                        kJapaneseCodeFoldBits | CF_TOWIDE | CF_TOHIRA | CF_SYMBOLS}) {
    const Normalizer& n = Normalizer::forFlags(flags);
    for (unsigned c = 0; c <= 0xFFFF; ++c) {
      const uint16_t once = n(static_cast<uint16_t>(c));
      ASSERT_EQ(hex(n(once)), hex(once))
          << hex(c) << " flags " << hex(static_cast<uint32_t>(flags));
    }
  }
}

TEST(JapaneseFold, NothingChangesOutsideCodePage932) {
  if (test::under932()) GTEST_SKIP() << "only outside code page 932";
  for (unsigned c = 0; c <= 0xFFFF; ++c) {
    ASSERT_EQ(foldJapaneseCode(static_cast<uint16_t>(c), kJapaneseCodeFoldBits), c);
  }
}

TEST(KanjiVariants, HandPairsAndChineseSimplifiedFormsLeftOut) {
  struct Pair {
    uint16_t variant, base;
  };
  // 髙 高, 﨑 崎, 國 国, 廣 広, 邊 辺, 藝 芸, and 纊 at its NEC and IBM codes.
  for (const Pair& p :
       {Pair{0xFBFC, 0x8D82}, Pair{0xFAB1, 0x8DE8}, Pair{0x9AA0, 0x8D91}, Pair{0x9C41, 0x8D4C},
        Pair{0xE7B2, 0x95D3}, Pair{0xE559, 0x8C7C}, Pair{0xFA5C, kanjiVariantBase(0xED40)}}) {
    EXPECT_EQ(hex(kanjiVariantBase(p.variant)), hex(p.base)) << hex(p.variant);
  }
  // 广, the Chinese simplification of 廣, is in no group; every base is its own base.
  EXPECT_EQ(kanjiVariantBase(0x9BF6), 0x9BF6);
  std::size_t count;
  const KanjiVariant* table = kanjiVariantTable(&count);
  ASSERT_GT(count, 900u);
  for (std::size_t i = 0; i < count; ++i) {
    EXPECT_NE(table[i].code, 0x9BF6) << "广";
    EXPECT_NE(table[i].base, 0x9BF6) << "广";
    if (i > 0) {
      EXPECT_LT(table[i - 1].code, table[i].code);
    }
    EXPECT_EQ(kanjiVariantBase(table[i].base), table[i].base) << hex(table[i].base);
  }
}

}  // namespace
}  // namespace vorlex
