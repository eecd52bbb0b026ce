// TermAutomaton: many terms, each a row of normalized codes, searched for at once in one
// pass over a text's characters that never steps back, whatever the terms. Each state
// of the pass stands for the longest tail of the text read so far that begins some
// term, and knows which terms end there; so the pass costs the same for sixty terms
// that almost occur at every position as for one. A pass can ask for the first of the
// first 64 terms in their order (firstTerm), or, for any number of terms, for the
// leftmost-longest match (leftmost) or every match by where it ends (eachMatch).
//
// The states' moves are a table by state and by code group (the codes the terms hold,
// one group each; every other code leads back to the start) while that table is small;
// past that, each state keeps its own moves and a link to the state of its longest
// proper tail, followed while a code has no move; the start state's moves are then one
// entry per code, since every character that continues no prefix comes back to it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "chars/normalize.h"

namespace vorlex {

class TermAutomaton {
 public:
  // The terms firstTerm can tell apart (a bit each); add takes any number.
  static constexpr int kMaxTerms = 64;

  // The text's characters are normalized through n, which outlives the automaton.
  explicit TermAutomaton(const Normalizer& n);

  // Adds the next term (numbered from 0): codes[0..length), which the characters of a
  // match normalize to one by one; length 0 makes a term that never occurs. mustEndText:
  // the term counts only where its match ends the text.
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

  // One pass over the text's length bytes (a zero byte among them is a character like
  // any other; text[length] must be readable and zero) for the terms whose bits are set
  // in wanted (only the first kMaxTerms terms have one). Safe to call from several
  // threads once prepared.
  Found firstTerm(const char* text, std::size_t length, uint64_t wanted) const;

  // A match of one term: its number and bytes.
  struct Match {
    int term = -1;  // -1: none
    const char* begin = nullptr;
    const char* end = nullptr;
  };

  // The leftmost match in the text's length bytes (as firstTerm reads them; null or
  // empty: none), the longest of those that begin there, the lowest-numbered term of
  // those alike; read in one pass that ends as soon as no later match can begin as far
  // left. starts is the caller's scratch space (one entry per character read), so that
  // threads may share the automaton.
  Match leftmost(const char* text, std::size_t length, std::vector<std::size_t>& starts) const;

  // Receives the matches of eachMatch.
  class MatchVisitor {
   public:
    virtual ~MatchVisitor() = default;
    // false: no more matches are wanted.
    virtual bool visit(const Match& match) = 0;
  };
  // Every match of every term in the text, in the order of their ends (at one end the
  // longest first; of equal terms the lowest-numbered only), until visitor declines.
  void eachMatch(const char* text, std::size_t length, std::vector<std::size_t>& starts,
                 MatchVisitor& visitor) const;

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
  // Numbers the states of building_ depth first, each state's moves in code order, so
  // that the states of one term's prefixes lie together and a pass along a term reads
  // neighbouring entries.
  void numberDepthFirst();
  void makeTable();
  // Whether some term ends at state (itself, or one of its tails).
  bool marked(uint32_t state) const { return marked_[state] != 0; }
  // The state after state (a row of the table when tabled) reads a character of code.
  uint32_t next(uint32_t at, uint16_t code) const {
    return tabled() ? table_[at + groupOf_[code]] & ~kMarked : move(at, code);
  }
  uint32_t stateOf(uint32_t at) const { return tabled() ? at / groups_ : at; }

  // The code a text character of code is compared as; without a fold every code is
  // itself, and the table is not read.
  uint16_t normalized(uint16_t code) const { return unfolded_ ? code : (*normalizer_)(code); }

  const Normalizer* normalizer_;
  bool unfolded_;
  int terms_ = 0;
  std::vector<int> lengths_;  // of each term, in codes
  // Building: the states of the terms' prefixes, each with its moves to longer prefixes.
  std::vector<std::vector<Edge>> building_;
  // For each state: the terms that end there (ends_: those that count only at the end
  // of the text), once prepared with those of its tails.
  std::vector<uint64_t> termsHere_;
  std::vector<uint64_t> ends_;
  // For each state: its depth (the length of the prefix it stands for), the lowest-
  // numbered term that is that prefix (own_; ownAtEnd_ for those that count only at the
  // end of the text; -1 for none), and its longest proper tail at which some term ends
  // (kNone for none).
  std::vector<uint32_t> depth_;
  std::vector<int32_t> own_;
  std::vector<int32_t> ownAtEnd_;
  std::vector<uint32_t> outTail_;
  std::vector<uint8_t> marked_;  // of each state, once prepared: whether some term ends there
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
  // Untabled: the start state's move by each code.
  std::vector<uint32_t> startMoves_;
};

}  // namespace vorlex
