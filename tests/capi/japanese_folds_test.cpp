// The Japanese folds through the C API: each flag is taken, and hits cover the text's own
// bytes (a term 高橋 hits 髙橋, 佐佐木 hits 佐々木) in both dialects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capi_run.h"
#include "search/hit_recorder.h"

namespace vorlex::test {
namespace {

TEST(CapiJapaneseFolds, HitsCoverTheTextsOwnBytes) {
  // 名簿 髙橋 佐々木 (CP932), searched for 高橋 and 佐佐木.
  const std::string data = "\x96\xBC\x95\xEB \xFB\xFC\x8B\xB4 \x8D\xB2\x81\x58\x96\xD8\x0A";
  const uint32_t flags = VORLEX_FOLD_VARIANTS | VORLEX_FOLD_ITERATION_MARKS;
  for (uint32_t dialect : {0u, VORLEX_PATTERN}) {
    SearcherPtr s = makeSearcher("\x8D\x82\x8B\xB4\x0A\x8D\xB2\x8D\xB2\x96\xD8", flags,
                                 VORLEX_CUT_OUTS | dialect);
    ASSERT_NE(s, nullptr);
    const std::vector<HitRecord> hits = searchBuffer(s.get(), data).hits;
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].matchOffset, 5);
    EXPECT_EQ(hits[0].matchLength, 4);
    EXPECT_EQ(hits[1].matchOffset, 10);
    EXPECT_EQ(hits[1].matchLength, 6);
  }
}

TEST(CapiJapaneseFolds, EveryFoldFlagIsTaken) {
  for (uint32_t flag : {VORLEX_FOLD_SOUND_MARKS, VORLEX_FOLD_SMALL_KANA, VORLEX_FOLD_DASHES,
                        VORLEX_FOLD_MIDDLE_DOTS, VORLEX_FOLD_V_SOUNDS, VORLEX_FOLD_VARIANTS,
                        VORLEX_FOLD_ITERATION_MARKS, VORLEX_FOLDS_JAPANESE}) {
    vorlex_status status;
    EXPECT_NE(makeSearcher("abc", flag | VORLEX_FOLD_COMPOSING_WIDTH, 0, &status), nullptr);
    EXPECT_EQ(status, VORLEX_OK);
  }
}

}  // namespace
}  // namespace vorlex::test
