// TermAutomaton: many terms, each a row of normalized codes, searched for at once in one
// pass over a text's characters that never steps back, whatever the terms. Each state
// of the pass stands for the longest tail of the text read so far that begins some
// term, and knows which terms end there; so the pass costs the same for sixty terms
// that almost occur at every position as for one.
//
// The states' moves are a table by state and by code group (the codes the terms hold,
// one group each; every other code leads back to the start) while that table is small;
// past that, each state keeps its own moves and a link to the state of its longest
// proper tail, followed while a code has no move.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "chars/normalize.h"

namespace vorlex {

class TermAutomaton {
 public:
  static constexpr int kMaxTerms = 64;

  // The text's characters are normalized through n, which outlives the automaton.
  explicit TermAutomaton(const Normalizer& n);

  // Adds the next term (numbered from 0): codes[0..length), which the characters of a
  // match normalize to one by one; length 0 makes a term that never occurs. mustEndText:
  // the term counts only where its match ends the text. At most kMaxTerms terms.
  void add(const uint16_t* codes, int length, bool mustEndText);
  // Builds the states; call once after the last add.
  void prepare();

  // Whether the moves go through the table (false when it would be too large).
  bool tabled() const { return !table_.empty(); }

  // What a pass found: the lowest-numbered wanted term that occurs (or -1) and the
  // bytes of its first match; without one, the start of the text's last character.
  struct Found {
    int term = -1;
    const char* begin = nullptr;
    const char* end = nullptr;
    const char* lastChar = nullptr;
  };

  // One pass over the NUL-terminated, non-empty text for the terms whose bits are set in
  // wanted. Safe to call from several threads once prepared.
  Found firstTerm(const char* text, uint64_t wanted) const;

 private:
  struct Edge {
    uint16_t code;
    uint32_t to;
  };

  static constexpr uint32_t kNone = UINT32_MAX;
  // Tables up to this many entries (four bytes each).
  static constexpr std::size_t kMaxTableEntries = std::size_t{1} << 19;
  static constexpr uint32_t kMarked = uint32_t{1} << 31;

  // The state a move from state by code leads to, or kNone.
  uint32_t child(uint32_t state, uint16_t code) const;
  // The next state after state when the text's next character normalizes to code.
  uint32_t move(uint32_t state, uint16_t code) const;
  void makeTable();

  const Normalizer* normalizer_;
  int terms_ = 0;
  int lengths_[kMaxTerms] = {};  // of each term, in codes
  // Building: the states of the terms' prefixes, each with its moves to longer prefixes.
  std::vector<std::vector<Edge>> building_;
  // For each state: the terms that end there (ends_: those that count only at the end
  // of the text), once prepared with those of its tails.
  std::vector<uint64_t> termsHere_;
  std::vector<uint64_t> ends_;
  // Prepared: for each state, its moves (edges_[edgeStart_[s], edgeStart_[s + 1]),
  // sorted by code) and the state of its longest proper tail.
  std::vector<uint32_t> edgeStart_;
  std::vector<Edge> edges_;
  std::vector<uint32_t> tail_;
  // The table, when small enough: the group of each normalized code, and for each state
  // and group the next state's row (its number times groups_), with kMarked set when
  // some term ends at that state.
  std::vector<uint16_t> groupOf_;
  uint32_t groups_ = 0;
  std::vector<uint32_t> table_;
};

}  // namespace vorlex
