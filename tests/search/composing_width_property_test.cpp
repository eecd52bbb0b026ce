// The composing width fold against its reference implementation (width_fold_reference.h):
// on generated Shift_JIS of mixed widths, with words and patterns that write some of the
// text's characters in their other width, under the fold alone and with the other
// folds, the Searcher gives the same hits and leaves the pattern state the same, passing
// over lines and reading every line, for whole lines and pieces, one hit per line and
// every match. Under another code page the fold changes nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chars/codepage.h"
#include "chars/normalize.h"
#include "search/hit_recorder.h"
#include "search/searcher.h"
#include "search/term_set.h"
#include "search/width_fold_reference.h"
#include "support/sjis_generator.h"
#include "text/file_source.h"
#include "text/textbuf.h"

namespace vorlex::test {
namespace {

constexpr int32_t W = CF_COMPOSING_WIDTH;
const int32_t kFlags[] = {W,
                          W | CF_TOLOWER,
                          W | CF_TOHIRA,
                          W | CF_TOKATA | CF_TOUPPER,
                          W | CF_SYMBOLS,
                          W | CF_TONARROW | CF_TOLOWER,
                          W | CF_TOWIDE,
                          W | 0x7F};
const std::size_t kBufferSizes[] = {InStream::kMinBufferSize, 10000, InStream::kBufferSize};

struct Outcome {
  std::vector<Seen> hits;
  uint16_t previousChar = NoChar;
};

Outcome runEngine(const std::string& input, const std::string& words,
                  const SearchSettings& settings, std::size_t bufferSize) {
  Searcher searcher;
  searcher.prepare(settings, words.c_str());
  InStream in(std::make_unique<MemorySource>(input.data(), input.size()), bufferSize);
  Recorder sink;
  searcher.run(in, sink);
  return {sink.hits, searcher.patternState().previousChar.code};
}

Outcome expected(const std::string& input, const std::string& words, SearchSettings settings) {
  if (mbCodePage() != 932) {
    // The fold does nothing here: the search is the one under the per-code flags.
    settings.compareFlags = perCodeFlags(settings.compareFlags);
    settings.scan = Scan::LineByLine;
    return runEngine(input, words, settings, InStream::kBufferSize);
  }
  PatternState state;
  Outcome o;
  o.hits = referenceComposingSearch(input, words, settings, state);
  o.previousChar = state.previousChar.code;
  return o;
}

// Whether the engine passes over lines for these words.
bool passesOverLines(const std::string& words, int32_t flags, bool pattern) {
  TextBuf text(words.c_str());
  if (!text.hasBlock()) return false;
  TermList list;
  list.clear();
  list.splitLines(text.text, Normalizer::forFlags(0));
  PatternState state;
  NeedleFinder finder;
  return makeComposingTerms(list, flags, pattern, state, false)->planSkips(finder, nullptr);
}

class ComposingWidthProperty : public ::testing::Test {
 protected:
  void check(SjisGenerator& g, bool pattern, int index) {
    const std::string input = g.text(1 + g.below(g.chance(10) ? 300 : 30));
    std::vector<std::string> terms;
    const int n = g.chance(10) ? 1 + g.below(60) : 1 + g.below(4);
    for (int i = 0; i < n; ++i) terms.push_back(pattern ? g.patternFrom(input) : g.termFrom(input));
    const std::string words = g.words(terms);
    SearchSettings settings;
    settings.compareFlags = kFlags[g.below(8)];
    settings.dialect = pattern ? Dialect::Pattern : Dialect::Literal;
    const std::size_t bufferSize = kBufferSizes[g.below(3)];
    passing_ += passesOverLines(words, settings.compareFlags, pattern);
    SCOPED_TRACE("case " + std::to_string(index) + " flags " +
                 std::to_string(settings.compareFlags) + " buffer " + std::to_string(bufferSize) +
                 " words [" + words + "]");
    for (LineLimit limit : {LineLimit::Whole, LineLimit::Pieces}) {
      for (HitForm form : {HitForm::Lines, HitForm::Matches}) {
        settings.lineLimit = limit;
        settings.form = form;
        SCOPED_TRACE(std::string(limit == LineLimit::Whole ? "whole lines" : "pieces") +
                     (form == HitForm::Lines ? ", one hit per line" : ", every match"));
        const Outcome want = expected(input, words, settings);
        for (Scan scan : {Scan::PassOver, Scan::LineByLine}) {
          SCOPED_TRACE(scan == Scan::PassOver ? "passing over lines" : "line by line");
          settings.scan = scan;
          const Outcome got = runEngine(input, words, settings, bufferSize);
          ASSERT_EQ(got.hits, want.hits);
          ASSERT_EQ(got.previousChar, want.previousChar);
        }
      }
    }
  }

  int passing_ = 0;  // cases in which lines were passed over
};

TEST_F(ComposingWidthProperty, LiteralDialectEqualsTheReference) {
  SjisGenerator g(1313, true);
  for (int i = 0; i < 300; ++i) check(g, false, i);
  EXPECT_GT(passing_, 200);
}

TEST_F(ComposingWidthProperty, PatternDialectEqualsTheReference) {
  SjisGenerator g(3131, true);
  for (int i = 0; i < 300; ++i) check(g, true, i);
  EXPECT_GT(passing_, 100);
}

}  // namespace
}  // namespace vorlex::test
