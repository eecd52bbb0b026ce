// LiteralSet: the terms tried in turn under a shared budget of work, then, when that
// runs out, the rest in one joint pass.
#include "match/literal_set.h"

namespace vorlex {

// Picks the lowest-numbered candidate term that occurs in a line. find hands a lone candidate to
// that term's own search and lets several draw on one budget through findWithin; the candidates
// still undecided when it runs out go to findAtOnce. The automaton is built there once, from the
// terms held at that moment, so add calls must come before it.
LiteralSet::LiteralSet() = default;
LiteralSet::~LiteralSet() = default;

void LiteralSet::add(const LiteralTerm& term) {
  if (count_ < kMaxTerms) terms_[count_++] = &term;
}

int LiteralSet::find(const char* text, std::size_t length, uint64_t candidates, MatchSpan& span) {
  // Drops bits that name no term: with count_ 3 the mask is 7, so no null entry of terms_ is
  // reached.
  if (count_ < kMaxTerms) candidates &= (uint64_t{1} << count_) - 1;
  if (candidates == 0) return -1;
  if (!text || length == 0) {
    span.startAt(text);
    return -1;
  }
  if ((candidates & (candidates - 1)) == 0) {
    // One term: its own search is linear already.
    const int i = __builtin_ctzll(candidates);
    terms_[i]->find(text, length, span);
    return span.found ? i : -1;
  }
  // The terms share this sum: a line of 1000 bytes allows 1256 units in all.
  long budget = LiteralTerm::kWorkPerByte * static_cast<long>(length) + LiteralTerm::kSpareWork;
  for (uint64_t left = candidates; left != 0; left &= left - 1) {
    const int i = __builtin_ctzll(left);
    const LiteralTerm::Tried tried = terms_[i]->findWithin(text, length, &budget, span);
    if (tried == LiteralTerm::Tried::Found) return i;
    // left still holds term i, which is undecided, while the lower candidates are known absent:
    // from 0b1011, term 1 running out passes on 0b1010.
    if (tried == LiteralTerm::Tried::OverBudget) return findAtOnce(text, length, left, span);
  }
  return -1;
}

int LiteralSet::findAtOnce(const char* text, std::size_t length, uint64_t wanted, MatchSpan& span) {
  if (!automaton_) {
    automaton_ = std::make_unique<TermAutomaton>(terms_[0]->normalizer());
    for (int i = 0; i < count_; ++i) {
      const LiteralTerm& t = *terms_[i];
      // A term that cannot match is added with length 0 rather than skipped, so that automaton
      // numbers stay indices into terms_.
      automaton_->add(t.target(), t.canMatch() ? t.targetLength() : 0, t.mustEndText());
    }
    automaton_->prepare();
  }
  const TermAutomaton::Found found = automaton_->firstTerm(text, length, wanted);
  span.startAt(text);
  if (found.term < 0) {
    span.begin = found.lastChar;
  } else {
    span.found = 1;
    span.begin = found.begin;
    span.end = found.end;
  }
  return found.term;
}

}  // namespace vorlex
