// The term set of the composing width fold: the dialect's own set on folded terms, given
// folded lines, with a reporter that takes each match back to the line's own bytes.
#include <cstring>
#include <string>
#include <vector>

#include "match/pattern_fold.h"
#include "search/term_set.h"
#include "text/context_fold.h"
#include "text/width_fold.h"

namespace vorlex {

namespace {

// Hands on the matches found in a folded line with the offsets of the line it came from.
class OriginalOffsets : public HitReporter {
 public:
  OriginalOffsets(HitReporter& to, const char* line, std::size_t length)
      : to_(to), offsets_(line, length) {}

  Answer report(std::size_t offset, std::size_t length, int term) override {
    const std::size_t begin = offsets_.originOf(offset);
    const std::size_t end = offsets_.originOf(offset + length);
    return to_.report(begin, end - begin, term);
  }
  bool stopped() const override { return to_.stopped(); }

 private:
  HitReporter& to_;
  FoldedOffsets offsets_;
};

}  // namespace

std::string foldedTerm(const char* term) {
  std::vector<char> folded;
  const std::size_t n = foldText(term, folded);
  return std::string(folded.data(), n);
}

namespace {

class ComposingTerms : public TermSet {
 public:
  ComposingTerms(const TermList& terms, int32_t compareFlags, bool patternDialect,
                 PatternState& state, bool wholeCarried) {
    folded_.clear();
    int n = 0;
    for (; n < TermList::kSlots && terms.slots[n]; ++n) {
      texts_[n] = patternDialect ? foldPattern(terms.slots[n]) : foldedTerm(terms.slots[n]);
    }
    for (int i = 0; i < n; ++i) folded_.slots[i] = texts_[i].data();
    if (contextFoldApplies(compareFlags)) {
      inner_ = makeContextTerms(folded_, compareFlags, patternDialect, state, wholeCarried);
    } else {
      inner_ = patternDialect ? makePatternTerms(folded_, compareFlags, state, wholeCarried)
                              : makeLiteralTerms(folded_, compareFlags);
    }
  }
  explicit ComposingTerms(std::unique_ptr<TermSet> inner) : inner_(std::move(inner)) {}

  int count() const override { return inner_->count(); }
  bool planSkips(NeedleFinder& finder, const EncodedText* text) const override {
    return inner_->planSkips(finder, text);
  }
  bool keepsPassedLines() const override { return inner_->keepsPassedLines(); }
  // The inner set's matches are this one's: the folds it adds join no characters the
  // proof lets stand.
  std::unique_ptr<ProvenMatches> proveMatches(const EncodedText& text) const override {
    return inner_->proveMatches(text);
  }

  // The folds read the line up to its first zero byte.
  void tryLine(const char* line, std::size_t, const LineHints& hints, bool eachMatch,
               HitReporter& reporter) override {
    const std::size_t length = std::strlen(line);
    const std::size_t folded = foldText(line, length, line_);
    OriginalOffsets original(reporter, line, length);
    // The folded line's offsets are not the line's.
    inner_->tryLine(line_.data(), folded, LineHints{hints.candidates}, eachMatch, original);
  }

  void replayPassedLine(const char* line, bool eachMatch) override {
    foldText(line, line_);
    inner_->replayPassedLine(line_.data(), eachMatch);
  }

 private:
  std::string texts_[TermList::kSlots];
  TermList folded_;  // points into texts_ (when the set made inner_ of its own)
  std::unique_ptr<TermSet> inner_;
  std::vector<char> line_;  // the folded line being tried
};

}  // namespace

std::unique_ptr<TermSet> makeComposingTerms(const TermList& terms, int32_t compareFlags,
                                            bool patternDialect, PatternState& state,
                                            bool wholeCarried) {
  return std::make_unique<ComposingTerms>(terms, compareFlags, patternDialect, state, wholeCarried);
}

std::unique_ptr<TermSet> makeComposingManyTerms(std::vector<std::string> terms,
                                                int32_t compareFlags) {
  for (std::string& term : terms) term = foldedTerm(term.c_str());
  return std::make_unique<ComposingTerms>(
      contextFoldApplies(compareFlags) ? makeContextManyTerms(std::move(terms), compareFlags)
                                       : makeManyLiteralTerms(std::move(terms), compareFlags));
}

}  // namespace vorlex
