// The pattern dialect's term set. Every term is tried on every line, in list order,
// because each attempt changes the pattern state (the character a '*' repeats) that the
// next attempt starts from. A term that begins with '^' matches only at the line's
// start. One hit per line: the first term that matches decides. Every match (cut-outs):
// each term in turn gives all its matches, left to right, until the line's end or a
// match of no width.
#include "chars/normalize.h"
#include "match/text_matcher.h"
#include "search/term_set.h"
#include "skip/skip_plan.h"

namespace vorlex {

namespace {

// Takes every match and never stops: the reporter of a replayed line.
class SilentReporter : public HitReporter {
 public:
  Answer report(std::size_t, std::size_t, int) override { return Answer::Taken; }
  bool stopped() const override { return false; }
};

class PatternTerms : public TermSet {
 public:
  PatternTerms(const TermList& terms, int32_t compareFlags, PatternState& state, bool wholeCarried)
      : terms_(terms), compareFlags_(compareFlags),
        matcher_(state, Normalizer::forFlags(perCodeFlags(compareFlags)), wholeCarried) {
    matcher_.span.clear();
    while (count_ < TermList::kSlots && terms.slots[count_]) ++count_;
  }

  int count() const override { return count_; }
  bool planSkips(NeedleFinder& finder, const EncodedText* text) const override {
    return planPatternSkips(terms_, compareFlags_, finder, text);
  }
  bool keepsPassedLines() const override { return true; }

  void tryLine(const char* line, std::size_t, const LineHints&, bool eachMatch,
               HitReporter& reporter) override {
    for (int i = 0; !reporter.stopped() && i < TermList::kSlots && terms_.slots[i]; ++i) {
      tryTerm(line, terms_.slots[i], i, eachMatch, reporter);
      if (matcher_.span.found && !eachMatch) break;
    }
  }

  void replayPassedLine(const char* line, bool eachMatch) override {
    SilentReporter silent;
    tryLine(line, 0, LineHints{}, eachMatch, silent);
  }

 private:
  HitReporter::Answer report(const char* line, int term, HitReporter& reporter) {
    const MatchSpan& span = matcher_.span;
    return reporter.report(static_cast<std::size_t>(span.begin - line),
                           static_cast<std::size_t>(span.end - span.begin), term);
  }

  void tryTerm(const char* line, const char* term, int index, bool eachMatch,
               HitReporter& reporter) {
    const char* cursor = line;
    if (!term || !*term) return;
    MatchSpan& span = matcher_.span;
    if (term[0] == '^') {
      const MatchSpan found = matcher_.findAllParts(cursor, term + 1);
      if (!found.found || span.begin != line ||
          report(line, index, reporter) == HitReporter::Answer::Rejected) {
        span.found = 0;
      }
      return;
    }
    // A match the sink's rule turns down is passed over; the search goes on after it as
    // after any other match. The attempts go on after a stop as well: what they leave in
    // the pattern state does not depend on who listens.
    bool taken = false, rejected = false;
    while (*cursor) {
      if (!matcher_.findAllParts(cursor, term).found) break;
      const bool thisTaken = report(line, index, reporter) != HitReporter::Answer::Rejected;
      taken |= thisTaken;
      rejected |= !thisTaken;
      if (span.begin == span.end) break;
      if (thisTaken && !eachMatch) break;
    }
    if (rejected && !taken) span.found = 0;
  }

  const TermList& terms_;
  int32_t compareFlags_;
  TextMatcher matcher_;
  int count_ = 0;
};

}  // namespace

std::unique_ptr<TermSet> makePatternTerms(const TermList& terms, int32_t compareFlags,
                                          PatternState& state, bool wholeCarried) {
  return std::make_unique<PatternTerms>(terms, compareFlags, state, wholeCarried);
}

}  // namespace vorlex
