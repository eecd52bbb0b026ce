// The literal dialect's set for any number of terms (past what the listed set's bits
// can name): the terms are searched for together in one pass over a line
// (TermAutomaton). A line is selected by the first match that ends in it which the sink
// takes; asked for every match, the set walks the line left to right taking the
// leftmost-longest match of any term and going on after it. Lines are passed over by
// the needles of all the terms together (skip/skip_plan.h), which for thousands of terms
// are found by a filter of their grams.
#include <string>
#include <vector>

#include "chars/mbchar.h"
#include "match/char_starts.h"
#include "match/literal_term.h"
#include "match/term_automaton.h"
#include "search/term_set.h"
#include "skip/skip_plan.h"

namespace vorlex {

namespace {

class ManyLiteralTerms : public TermSet {
 public:
  ManyLiteralTerms(std::vector<std::string> terms, int32_t compareFlags)
      : compareFlags_(compareFlags), count_(static_cast<int>(terms.size())),
        automaton_(Normalizer::forFlags(perCodeFlags(compareFlags))) {
    const Normalizer& n = Normalizer::forFlags(perCodeFlags(compareFlags));
    rows_.reserve(terms.size());
    for (const std::string& text : terms) {
      const LiteralTerm t(text.c_str(), text.size(), n);
      const bool matches = !text.empty() && t.canMatch();  // an empty term matches nowhere
      const int length = matches ? t.targetLength() : 0;
      automaton_.add(t.target(), length, t.mustEndText());
      rows_.emplace_back(t.target(), t.target() + length);
    }
    automaton_.prepare();
  }

  int count() const override { return count_; }
  bool planSkips(NeedleFinder& finder, const EncodedText* text) const override {
    return planRowSkips(rows_, compareFlags_, finder, text);
  }

  void tryLine(const char* line, std::size_t length, const LineHints& hints, bool eachMatch,
               HitReporter& reporter) override {
    const char* end = line + length;
    const char* first = firstCharFrom(line, length, hints.matchesFrom);
    if (!eachMatch) {
      FirstTaken taken(line, reporter);
      automaton_.eachMatch(first, static_cast<std::size_t>(end - first), starts_, taken);
      return;
    }
    for (const char* from = first; from < end;) {
      const TermAutomaton::Match m =
          automaton_.leftmost(from, static_cast<std::size_t>(end - from), starts_);
      if (m.term < 0) return;
      const HitReporter::Answer answer =
          reporter.report(static_cast<std::size_t>(m.begin - line),
                          static_cast<std::size_t>(m.end - m.begin), m.term);
      if (answer == HitReporter::Answer::Stop) return;
      if (answer == HitReporter::Answer::Taken && m.end > m.begin) {
        from = m.end;
      } else {
        int width;
        decodeAt(reinterpret_cast<const unsigned char*>(m.begin), &width);
        from = m.begin + width;
        if (answer == HitReporter::Answer::Rejected) {
          // On where the sink says a match may next be taken (see HitSink::resumeAfter).
          const std::size_t resume = reporter.resumeAfterRejection();
          if (resume == HitSink::kNoTakenMatch) return;
          if (resume > static_cast<std::size_t>(from - line)) {
            from = line + resume;
          }
        }
      }
    }
  }

 private:
  // The start of the character that holds line[offset] (the line's end past it), found
  // back from there where lead bytes are trail bytes too (else from the line's start).
  const char* firstCharFrom(const char* line, std::size_t length, std::size_t offset) const {
    if (offset >= length) return line + length;
    if (offset == 0 || !charStartsApply_) return line;
    const auto* start = reinterpret_cast<const unsigned char*>(line);
    return reinterpret_cast<const char*>(CharStarts(start).startOfCharAt(start + offset));
  }

  // Reports matches until the sink takes one.
  class FirstTaken : public TermAutomaton::MatchVisitor {
   public:
    FirstTaken(const char* line, HitReporter& reporter) : line_(line), reporter_(reporter) {}
    bool visit(const TermAutomaton::Match& m) override {
      return reporter_.report(static_cast<std::size_t>(m.begin - line_),
                              static_cast<std::size_t>(m.end - m.begin),
                              m.term) == HitReporter::Answer::Rejected;
    }

   private:
    const char* line_;
    HitReporter& reporter_;
  };

  int32_t compareFlags_;
  int count_;
  std::vector<std::vector<uint16_t>> rows_;  // the codes each term's match normalizes to
  TermAutomaton automaton_;
  std::vector<std::size_t> starts_;  // the automaton's scratch space
  bool charStartsApply_ = CharStarts::applies();
};

}  // namespace

std::unique_ptr<TermSet> makeManyLiteralTerms(std::vector<std::string> terms,
                                              int32_t compareFlags) {
  return std::make_unique<ManyLiteralTerms>(std::move(terms), compareFlags);
}

}  // namespace vorlex
