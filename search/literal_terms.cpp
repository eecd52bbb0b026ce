// The literal dialect's term set. A line is tried term by term in list order: the
// first term that matches decides, with its leftmost match (LiteralSet finds it, in a
// bounded number of passes over the line however many terms almost match). Asked for
// every match, the
// set walks the line left to right, taking at each step the leftmost match of any term
// (the longest where several begin there, the earlier term where they tie) and going on
// after it; each term's next match is kept until the walk passes its start, so a line
// costs one pass per term however many matches it holds.
#include <optional>
#include <vector>

#include "chars/mbchar.h"
#include "match/literal_set.h"
#include "match/literal_term.h"
#include "search/term_set.h"
#include "skip/needle_plan.h"
#include "skip/skip_plan.h"

namespace vorlex {

namespace {

// The start of the character after the one at p (p is before the line's end).
const char* nextCharStart(const char* p) {
  int width;
  decodeAt(reinterpret_cast<const unsigned char*>(p), &width);
  return p + width;
}

class LiteralTerms : public TermSet {
 public:
  LiteralTerms(const TermList& list, int32_t compareFlags) : compareFlags_(compareFlags) {
    const Normalizer& n = Normalizer::forFlags(perCodeFlags(compareFlags));
    while (count_ < TermList::kSlots && list.slots[count_]) {
      terms_[count_].emplace(list.slots[count_], n);
      set_.add(*terms_[count_]);
      ++count_;
    }
  }

  int count() const override { return count_; }

  bool planSkips(NeedleFinder& finder, const EncodedText* text) const override {
    return planLiteralSkips(terms_, count_, compareFlags_, finder, text);
  }

  std::unique_ptr<ProvenMatches> proveMatches(const EncodedText& text) const override {
    if (count_ != 1 || !terms_[0]->canMatch()) return nullptr;
    NeedleFinder unused;
    const NeedlePlan plan(PreimageIndex::forSearch(compareFlags_), unused, &text);
    std::vector<NeedlePlan::Group> groups;
    const LiteralTerm& term = *terms_[0];
    if (!plan.spellEvery(term.target(), static_cast<std::size_t>(term.targetLength()), groups))
      return nullptr;
    return ProvenMatches::make(groups, text);
  }

  void tryLine(const char* line, std::size_t length, const LineHints& hints, bool eachMatch,
               HitReporter& reporter) override {
    const uint64_t candidates = hints.candidates;
    const char* end = line + length;
    if (eachMatch) {
      tryEveryMatch(line, end, candidates, reporter);
      return;
    }
    // The set names the first term with a match (those before it have none); a match
    // the sink rejects sends that term on to its next one, then the terms after it.
    for (uint64_t left = candidates; left != 0;) {
      const int i = set_.find(line, length, left, span_);
      if (i < 0) return;
      for (;;) {
        const HitReporter::Answer answer =
            reporter.report(static_cast<std::size_t>(span_.begin - line),
                            static_cast<std::size_t>(span_.end - span_.begin), i);
        if (answer != HitReporter::Answer::Rejected) return;
        if (span_.begin >= end) break;
        const char* from = resumeFrom(line, end, nextCharStart(span_.begin), reporter);
        if (!from || from >= end) break;
        if (terms_[i]->find(from, static_cast<std::size_t>(end - from), span_) == 0) break;
      }
      left &= i == 63 ? 0 : ~uint64_t{0} << (i + 1);
    }
  }

 private:
  struct NextMatch {
    const char* begin = nullptr;  // null: not found from `from` on
    const char* end = nullptr;
    const char* from = nullptr;  // where the search for it began
  };

  // The leftmost match of term i at or after from, kept from an earlier search while it
  // still lies at or after from.
  const NextMatch& nextMatchOf(int i, const char* from) {
    NextMatch& m = next_[i];
    const bool stillValid = m.from && m.from <= from && (!m.begin || m.begin >= from);
    if (!stillValid) {
      m.from = from;
      m.begin = m.end = nullptr;
      if (from < lineEnd_ &&
          terms_[i]->find(from, static_cast<std::size_t>(lineEnd_ - from), span_) != 0) {
        m.begin = span_.begin;
        m.end = span_.end;
      }
    }
    return m;
  }

  // A match the sink rejects gives way to the shorter matches of other terms at the same
  // place, longest first (grep's -w takes "New" in "New Yorker" where "New York" fails);
  // once every term there is rejected, the walk goes on at the next character.
  // Where the search looks on after a rejected match: at next (the character after the
  // match's start), or further on where the sink says no match before can be taken;
  // null when none on the line can.
  static const char* resumeFrom(const char* line, const char* end, const char* next,
                                const HitReporter& reporter) {
    const std::size_t resume = reporter.resumeAfterRejection();
    if (resume == HitSink::kNoTakenMatch) return nullptr;
    if (resume > static_cast<std::size_t>(next - line)) {
      return resume >= static_cast<std::size_t>(end - line) ? end : line + resume;
    }
    return next;
  }

  void tryEveryMatch(const char* line, const char* end, uint64_t candidates,
                     HitReporter& reporter) {
    for (int i = 0; i < count_; ++i) next_[i] = NextMatch();
    lineEnd_ = end;
    const char* from = line;
    const char* rejectedAt = nullptr;  // where the terms in `rejected` were turned down
    uint64_t rejected = 0;
    while (from < end) {
      int best = -1;
      for (int i = 0; i < count_; ++i) {
        if (!(candidates >> i & 1)) continue;
        const NextMatch& m = nextMatchOf(i, from);
        if (!m.begin || (m.begin == rejectedAt && (rejected >> i & 1))) continue;
        const NextMatch* b = best < 0 ? nullptr : &next_[best];
        if (!b || m.begin < b->begin || (m.begin == b->begin && m.end > b->end)) best = i;
      }
      if (rejectedAt && (best < 0 || next_[best].begin != rejectedAt)) {
        // No other term matches where the last ones were rejected: on from the next
        // character (or where the sink says a match may be taken), where the rejected
        // terms look again.
        from = resumeFrom(line, lineEnd_, nextCharStart(rejectedAt), reporter);
        if (!from) return;
        rejectedAt = nullptr;
        rejected = 0;
        continue;
      }
      if (best < 0) return;
      const NextMatch m = next_[best];
      const HitReporter::Answer answer =
          reporter.report(static_cast<std::size_t>(m.begin - line),
                          static_cast<std::size_t>(m.end - m.begin), best);
      if (answer == HitReporter::Answer::Stop) return;
      if (answer == HitReporter::Answer::Rejected) {
        rejectedAt = m.begin;
        rejected |= uint64_t{1} << best;
        continue;
      }
      from = m.end > m.begin ? m.end : nextCharStart(m.begin);
    }
  }

  int32_t compareFlags_;
  std::optional<LiteralTerm> terms_[TermList::kSlots];
  int count_ = 0;
  LiteralSet set_;  // the same terms, asked together
  MatchSpan span_;
  NextMatch next_[TermList::kSlots];
  const char* lineEnd_ = nullptr;  // the terminator of the line tryEveryMatch walks
};

}  // namespace

std::unique_ptr<TermSet> makeLiteralTerms(const TermList& terms, int32_t compareFlags) {
  return std::make_unique<LiteralTerms>(terms, compareFlags);
}

}  // namespace vorlex
