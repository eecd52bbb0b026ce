// The composing width fold through the C API: the flag is taken beside the others; ﾃﾞｰﾀ
// and データ find each other with spans in the text's own bytes, from a buffer, a file
// and a stream of any block size (one that cuts between a kana and its mark included);
// and on generated Shift_JIS every option gives the hits of the reference implementation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capi_run.h"
#include "search/hit_recorder.h"
#include "search/width_fold_reference.h"
#include "support/sjis_generator.h"
#include "support/temp_folder.h"

namespace vorlex::test {
namespace {

constexpr uint32_t W = VORLEX_FOLD_COMPOSING_WIDTH;

std::vector<Seen> seen(const std::vector<HitRecord>& hits) {
  std::vector<Seen> s;
  for (const HitRecord& h : hits) s.push_back({h.lineNumber, h.matchOffset, h.matchLength, h.term});
  return s;
}

TEST(CapiComposingWidth, TheFlagIsTakenBesideTheOthers) {
  for (uint32_t flags : {W, W | 0x7Fu}) {
    vorlex_status status;
    EXPECT_NE(makeSearcher("abc", flags, 0x07, &status), nullptr);
    EXPECT_EQ(status, VORLEX_OK);
  }
  vorlex_status status;
  EXPECT_EQ(makeSearcher("abc", 0x10000, 0, &status), nullptr);
  EXPECT_EQ(status, VORLEX_E_ARGUMENT);
}

TEST(CapiComposingWidth, HitsCoverTheTextsOwnBytesFromEveryInput) {
  const std::string data =
      "\xC3\xDE\xB0\xC0\x82\xC6\x83\x70\x83\x58\x0A\x83\x66\x81\x5B\x83\x5E \xCA\xDF\xBD\x0A";
  const std::vector<Seen> want = {{1, 0, 4, 0}, {1, 6, 4, 1}, {2, 0, 6, 0}, {2, 7, 3, 1}};
  SearcherPtr s = makeSearcher("\x83\x66\x81\x5B\x83\x5E\x0A\xCA\xDF\xBD", W, VORLEX_CUT_OUTS);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(seen(searchBuffer(s.get(), data).hits), want);
  for (std::size_t block = 1; block <= 8; ++block) {
    EXPECT_EQ(seen(searchStream(s.get(), data, block).hits), want) << "blocks of " << block;
  }
  TempFolder folder;
  EXPECT_EQ(seen(searchFile(s.get(), folder.write("in.txt", data)).hits), want);
  // The exports' one-character-at-a-time fold finds nothing of the kind.
  SearcherPtr narrow =
      makeSearcher("\x83\x66\x81\x5B\x83\x5E", VORLEX_FOLD_TONARROW, VORLEX_CUT_OUTS);
  EXPECT_EQ(seen(searchBuffer(narrow.get(), "\xC3\xDE\xB0\xC0\x0A").hits), std::vector<Seen>{});
}

TEST(CapiComposingWidth, EveryOptionGivesTheHitsOfTheReference) {
  SjisGenerator g(1300, true);
  for (int i = 0; i < 150; ++i) {
    const uint32_t options = static_cast<uint32_t>(g.below(8));
    const bool pattern = options & VORLEX_PATTERN;
    const std::string input = g.text(1 + g.below(g.chance(10) ? 200 : 20));
    std::vector<std::string> terms;
    for (int k = 0, n = 1 + g.below(4); k < n; ++k) {
      terms.push_back(pattern ? g.patternFrom(input) : g.termFrom(input));
    }
    const std::string words = g.words(terms);
    const uint32_t flags = W | static_cast<uint32_t>(g.below(0x80));
    SCOPED_TRACE("case " + std::to_string(i) + " flags " + std::to_string(flags) + " options " +
                 std::to_string(options) + " words [" + words + "]");
    vorlex_status status;
    SearcherPtr s = makeSearcher(words, flags, options, &status);
    if (!s) continue;  // blank first term or a malformed pattern
    SearchSettings settings;
    settings.compareFlags = static_cast<int32_t>(flags);
    settings.dialect = pattern ? Dialect::Pattern : Dialect::Literal;
    settings.form = (options & VORLEX_CUT_OUTS) ? HitForm::Matches : HitForm::Lines;
    settings.lineLimit = (options & VORLEX_LINE_PIECES) ? LineLimit::Pieces : LineLimit::Whole;
    PatternState state;
    const std::vector<Seen> want = referenceComposingSearch(input, words, settings, state);
    ASSERT_EQ(seen(searchBuffer(s.get(), input).hits), want);
    ASSERT_EQ(seen(searchStream(s.get(), input, 1 + g.below(5000)).hits), want);
  }
}

}  // namespace
}  // namespace vorlex::test
