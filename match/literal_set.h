// LiteralSet: the prepared terms of one literal search, in list order, and what the line
// search asks of each line: the first term in the list that matches in it, and that
// term's first match. The terms are tried one by one with their own searches, fastest on
// real text; once those have done about a unit of work per byte of the line (terms that
// almost occur everywhere), the terms not yet ruled out are searched for all at once in
// one pass (TermAutomaton). A line so costs a bounded number of passes over it, whatever
// the terms and however many.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "match/literal_term.h"
#include "match/match_span.h"
#include "match/term_automaton.h"

namespace vorlex {

class LiteralSet {
 public:
  static constexpr int kMaxTerms = TermAutomaton::kMaxTerms;

  LiteralSet();
  ~LiteralSet();
  LiteralSet(const LiteralSet&) = delete;
  LiteralSet& operator=(const LiteralSet&) = delete;

  // Appends the next term (numbered from 0 in the order added). The term must outlive
  // the set, and all the terms of a set be prepared with the same Normalizer. Terms past
  // kMaxTerms are not kept.
  void add(const LiteralTerm& term);

  // The number of the first term, among those whose bit is set in candidates, that
  // matches in the text's length bytes (a zero byte among them is a character like any
  // other; text[length] must be readable and zero; null is taken as empty), or -1. span
  // is set as that term's find sets it; with no match, as the last candidate's find
  // leaves it (untouched when candidates names no term). The joint pass is built on its
  // first use, so a set serves one thread at a time.
  int find(const char* text, std::size_t length, uint64_t candidates, MatchSpan& span);

 private:
  int findAtOnce(const char* text, std::size_t length, uint64_t wanted, MatchSpan& span);

  const LiteralTerm* terms_[kMaxTerms] = {};
  int count_ = 0;
  std::unique_ptr<TermAutomaton> automaton_;
};

}  // namespace vorlex
