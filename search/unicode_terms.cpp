// The term set of the Unicode folds (text/unicode_fold.h): the set the other folds would
// make (composing, context, or the dialect's own) on folded terms, given folded lines,
// with a reporter that takes each match back to the line's own bytes. A line without a
// carried run is handed on as it is. The folds read a text up to a zero byte, so a line
// or term of the many-term set, where a zero byte is a character, is folded piece by
// piece between its zero bytes, which stay as they are.
#include <cstring>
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
  // The inner set's matches are this one's: the folds it adds join no characters the
  // proof lets stand.
  std::unique_ptr<ProvenMatches> proveMatches(const EncodedText& text) const override {
    return inner_->proveMatches(text);
  }

  void tryLine(const char* line, std::size_t length, const LineHints& hints, bool eachMatch,
               HitReporter& reporter) override {
    if (!unicodeFoldMayChange(line, length)) {  // most lines: nothing carried
      inner_->tryLine(line, length, hints, eachMatch, reporter);
      return;
    }
    const std::size_t folded = foldPieces(line, length);
    OriginOffsets original(reporter, origins_);
    // The folded line's offsets are not the line's.
    inner_->tryLine(line_.data(), folded, LineHints{hints.candidates}, eachMatch, original);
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
  // The folded form of the length bytes of line, each piece between its zero bytes
  // folded on its own, into line_ and origins_; returns the folded length.
  std::size_t foldPieces(const char* line, std::size_t length) {
    line_.clear();
    origins_.clear();
    for (std::size_t at = 0;;) {
      const std::size_t n = unicodeFoldText(line + at, flags_, piece_, pieceOrigins_);
      line_.insert(line_.end(), piece_.begin(), piece_.begin() + static_cast<std::ptrdiff_t>(n));
      for (std::size_t k = 0; k < n; ++k) origins_.push_back(pieceOrigins_[k] + at);
      const std::size_t end = at + std::strlen(line + at);
      if (end >= length) {
        origins_.push_back(static_cast<uint32_t>(length));
        break;
      }
      line_.push_back(0);
      origins_.push_back(static_cast<uint32_t>(end));
      at = end + 1;
    }
    line_.push_back(0);
    return line_.size() - 1;
  }

  int32_t flags_;
  std::string texts_[TermList::kSlots];
  TermList folded_;  // points into texts_
  std::unique_ptr<TermSet> inner_;
  std::vector<char> line_;  // the folded line being tried
  std::vector<uint32_t> origins_;
  std::vector<char> piece_;  // foldPieces' scratch
  std::vector<uint32_t> pieceOrigins_;
};

// A term as the folds write it, piece by piece between its zero bytes.
std::string foldedAcrossZeros(const std::string& term, int32_t flags) {
  std::string folded;
  for (std::size_t at = 0;;) {
    const std::size_t zero = term.find('\0', at);
    folded += unicodeFoldTerm(term.substr(at, zero - at).c_str(), flags);
    if (zero == std::string::npos) return folded;
    folded += '\0';
    at = zero + 1;
  }
}

}  // namespace

std::unique_ptr<TermSet> makeUnicodeTerms(const TermList& terms, int32_t compareFlags,
                                          bool patternDialect, PatternState& state,
                                          bool wholeCarried) {
  return std::make_unique<UnicodeTerms>(terms, compareFlags, patternDialect, state, wholeCarried);
}

std::unique_ptr<TermSet> makeUnicodeManyTerms(std::vector<std::string> terms,
                                              int32_t compareFlags) {
  for (std::string& term : terms) term = foldedAcrossZeros(term, compareFlags);
  std::unique_ptr<TermSet> inner =
      composingFoldApplies(compareFlags) ? makeComposingManyTerms(std::move(terms), compareFlags)
      : contextFoldApplies(compareFlags) ? makeContextManyTerms(std::move(terms), compareFlags)
                                         : makeManyLiteralTerms(std::move(terms), compareFlags);
  return std::make_unique<UnicodeTerms>(std::move(inner), compareFlags);
}

}  // namespace vorlex
