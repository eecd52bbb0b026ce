// The term set of the context folds (text/context_fold.h): the dialect's own set on
// folded terms, given folded lines, with a reporter that takes each match back to the
// line's own bytes.
#include <cstring>
#include <string>
#include <vector>

#include "match/pattern_context_fold.h"
#include "search/origin_offsets.h"
#include "search/term_set.h"
#include "text/context_fold.h"

namespace vorlex {

namespace {

class ContextTerms : public TermSet {
 public:
  ContextTerms(const TermList& terms, int32_t compareFlags, bool patternDialect,
               PatternState& state, bool wholeCarried)
      : flags_(compareFlags) {
    folded_.clear();
    int n = 0;
    for (; n < TermList::kSlots && terms.slots[n]; ++n) {
      texts_[n] = patternDialect ? contextFoldPattern(terms.slots[n], flags_)
                                 : contextFoldTerm(terms.slots[n], flags_);
    }
    for (int i = 0; i < n; ++i) folded_.slots[i] = texts_[i].data();
    inner_ = patternDialect ? makePatternTerms(folded_, compareFlags, state, wholeCarried)
                            : makeLiteralTerms(folded_, compareFlags);
  }

  ContextTerms(std::unique_ptr<TermSet> inner, int32_t compareFlags)
      : flags_(compareFlags), inner_(std::move(inner)) {}

  int count() const override { return inner_->count(); }
  bool planSkips(NeedleFinder& finder, const EncodedText* text) const override {
    return inner_->planSkips(finder, text);
  }
  bool keepsPassedLines() const override { return inner_->keepsPassedLines(); }

  // The folds read the line up to its first zero byte.
  void tryLine(const char* line, std::size_t, const LineHints& hints, bool eachMatch,
               HitReporter& reporter) override {
    if (!contextFoldMayChange(line, flags_)) {  // most lines: nothing to fold
      inner_->tryLine(line, std::strlen(line), hints, eachMatch, reporter);
      return;
    }
    const std::size_t folded = contextFoldText(line, flags_, line_, origins_);
    OriginOffsets original(reporter, origins_);
    // The folded line's offsets are not the line's.
    inner_->tryLine(line_.data(), folded, LineHints{hints.candidates}, eachMatch, original);
  }

  void replayPassedLine(const char* line, bool eachMatch) override {
    if (!contextFoldMayChange(line, flags_)) {
      inner_->replayPassedLine(line, eachMatch);
      return;
    }
    contextFoldText(line, flags_, line_, origins_);
    inner_->replayPassedLine(line_.data(), eachMatch);
  }

 private:
  int32_t flags_;
  std::string texts_[TermList::kSlots];
  TermList folded_;  // points into texts_ (when the set made inner_ of its own)
  std::unique_ptr<TermSet> inner_;
  std::vector<char> line_;  // the folded line being tried
  std::vector<uint32_t> origins_;
};

}  // namespace

std::unique_ptr<TermSet> makeContextTerms(const TermList& terms, int32_t compareFlags,
                                          bool patternDialect, PatternState& state,
                                          bool wholeCarried) {
  return std::make_unique<ContextTerms>(terms, compareFlags, patternDialect, state, wholeCarried);
}

std::unique_ptr<TermSet> makeContextManyTerms(std::vector<std::string> terms,
                                              int32_t compareFlags) {
  for (std::string& term : terms) term = contextFoldTerm(term.c_str(), compareFlags);
  return std::make_unique<ContextTerms>(makeManyLiteralTerms(std::move(terms), compareFlags),
                                        compareFlags);
}

}  // namespace vorlex
