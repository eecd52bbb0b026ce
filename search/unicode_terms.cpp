// The term set of the Unicode folds (text/unicode_fold.h): the set the other folds would
// make (composing, context, or the dialect's own) on folded terms, given folded lines,
// with a reporter that takes each match back to the line's own bytes. A line without a
// carried run is handed on as it is.
#include <string>
#include <vector>

#include "match/pattern_context_fold.h"
#include "search/origin_offsets.h"
#include "search/term_set.h"
#include "text/context_fold.h"
#include "text/unicode_fold.h"
#include "text/width_fold.h"

namespace vorlex {

namespace {

class UnicodeTerms : public TermSet {
 public:
  UnicodeTerms(const TermList& terms, int32_t compareFlags, bool patternDialect,
               PatternState& state, bool wholeCarried)
      : flags_(compareFlags) {
    folded_.clear();
    int n = 0;
    for (; n < TermList::kSlots && terms.slots[n]; ++n) {
      texts_[n] = patternDialect ? unicodeFoldPattern(terms.slots[n], flags_)
                                 : unicodeFoldTerm(terms.slots[n], flags_);
    }
    for (int i = 0; i < n; ++i) folded_.slots[i] = texts_[i].data();
    if (composingFoldApplies(compareFlags)) {
      inner_ = makeComposingTerms(folded_, compareFlags, patternDialect, state, wholeCarried);
    } else if (contextFoldApplies(compareFlags)) {
      inner_ = makeContextTerms(folded_, compareFlags, patternDialect, state, wholeCarried);
    } else {
      inner_ = patternDialect ? makePatternTerms(folded_, compareFlags, state, wholeCarried)
                              : makeLiteralTerms(folded_, compareFlags);
    }
  }

  UnicodeTerms(std::unique_ptr<TermSet> inner, int32_t compareFlags)
      : flags_(compareFlags), inner_(std::move(inner)) {}

  int count() const override { return inner_->count(); }
  bool planSkips(NeedleFinder& finder, const EncodedText* text) const override {
    return inner_->planSkips(finder, text);
  }
  bool keepsPassedLines() const override { return inner_->keepsPassedLines(); }

  void tryLine(const char* line, uint64_t candidates, bool eachMatch,
               HitReporter& reporter) override {
    if (!unicodeFoldMayChange(line)) {  // most lines: nothing carried
      inner_->tryLine(line, candidates, eachMatch, reporter);
      return;
    }
    unicodeFoldText(line, flags_, line_, origins_);
    OriginOffsets original(reporter, origins_);
    inner_->tryLine(line_.data(), candidates, eachMatch, original);
  }

  void replayPassedLine(const char* line, bool eachMatch) override {
    if (!unicodeFoldMayChange(line)) {
      inner_->replayPassedLine(line, eachMatch);
      return;
    }
    unicodeFoldText(line, flags_, line_, origins_);
    inner_->replayPassedLine(line_.data(), eachMatch);
  }

 private:
  int32_t flags_;
  std::string texts_[TermList::kSlots];
  TermList folded_;  // points into texts_
  std::unique_ptr<TermSet> inner_;
  std::vector<char> line_;  // the folded line being tried
  std::vector<uint32_t> origins_;
};

}  // namespace

std::unique_ptr<TermSet> makeUnicodeTerms(const TermList& terms, int32_t compareFlags,
                                          bool patternDialect, PatternState& state,
                                          bool wholeCarried) {
  return std::make_unique<UnicodeTerms>(terms, compareFlags, patternDialect, state, wholeCarried);
}

std::unique_ptr<TermSet> makeUnicodeManyTerms(std::vector<std::string> terms,
                                              int32_t compareFlags) {
  for (std::string& term : terms) term = unicodeFoldTerm(term.c_str(), compareFlags);
  std::unique_ptr<TermSet> inner =
      composingFoldApplies(compareFlags) ? makeComposingManyTerms(std::move(terms), compareFlags)
      : contextFoldApplies(compareFlags) ? makeContextManyTerms(std::move(terms), compareFlags)
                                         : makeManyLiteralTerms(std::move(terms), compareFlags);
  return std::make_unique<UnicodeTerms>(std::move(inner), compareFlags);
}

}  // namespace vorlex
