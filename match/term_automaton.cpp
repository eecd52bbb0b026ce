// TermAutomaton: building the states of the terms' prefixes, their tails and their
// moves, and the pass over a text.
#include "match/term_automaton.h"

#include <algorithm>

#include "chars/mbchar.h"

namespace vorlex {

// State 0 is the empty prefix. The three vectors grow together, one entry for each state. Only the
// address of n is kept, so n must outlive the automaton.
TermAutomaton::TermAutomaton(const Normalizer& n)
    : normalizer_(&n), building_(1), termsHere_(1, 0), ends_(1, 0) {}

// A term's number is its place in the order of adding. An empty term takes a number but marks no
// state, so it is never found. The codes must already be normalized, since firstTerm compares them
// with normalized text. All terms are added before prepare, which empties building_.
void TermAutomaton::add(const uint16_t* codes, int length, bool mustEndText) {
  if (terms_ == kMaxTerms) return;
  lengths_[terms_] = length;
  const uint64_t bit = uint64_t{1} << terms_++;
  if (length <= 0) return;
  uint32_t state = 0;
  for (int i = 0; i < length; ++i) {
    uint32_t next = kNone;
    for (const Edge& e : building_[state]) {
      if (e.code == codes[i]) next = e.to;
    }
    // Terms share the states of a common start: "ab" and "ac" need the root and three more states.
    if (next == kNone) {
      next = static_cast<uint32_t>(building_.size());
      building_[state].push_back({codes[i], next});
      building_.emplace_back();
      termsHere_.push_back(0);
      ends_.push_back(0);
    }
    state = next;
  }
  (mustEndText ? ends_ : termsHere_)[state] |= bit;
}

uint32_t TermAutomaton::child(uint32_t state, uint16_t code) const {
  const Edge* first = edges_.data() + edgeStart_[state];
  const Edge* last = edges_.data() + edgeStart_[state + 1];
  const Edge* e =
      std::lower_bound(first, last, code, [](const Edge& a, uint16_t c) { return a.code < c; });
  return e != last && e->code == code ? e->to : kNone;
}

// When the state has no move for code, its tail is tried, the longest shorter ending of what was
// read that is also a prefix of a term. With terms "abc" and "bd", a 'd' after "ab" falls back to
// "b" and reaches "bd". Tails get shorter each time, so the loop ends at the root.
uint32_t TermAutomaton::move(uint32_t state, uint16_t code) const {
  for (;;) {
    const uint32_t next = child(state, code);
    if (next != kNone) return next;
    if (state == 0) return 0;
    state = tail_[state];
  }
}

void TermAutomaton::prepare() {
  const std::size_t states = building_.size();
  edgeStart_.assign(states + 1, 0);
  for (std::size_t s = 0; s < states; ++s) {
    std::sort(building_[s].begin(), building_[s].end(),
              [](const Edge& a, const Edge& b) { return a.code < b.code; });
    // The moves of state s lie from edgeStart_[s] up to edgeStart_[s + 1], sorted by code as
    // child's binary search needs.
    edgeStart_[s + 1] = edgeStart_[s] + static_cast<uint32_t>(building_[s].size());
    edges_.insert(edges_.end(), building_[s].begin(), building_[s].end());
  }
  building_.clear();
  building_.shrink_to_fit();

  // Breadth first, so that a state's tail (shorter) is done before it.
  tail_.assign(states, 0);
  std::vector<uint32_t> order{0};
  for (std::size_t i = 0; i < order.size(); ++i) {
    const uint32_t u = order[i];
    for (uint32_t k = edgeStart_[u]; k < edgeStart_[u + 1]; ++k) {
      const Edge& e = edges_[k];
      uint32_t tail = 0;
      // A child of the root keeps the root as tail; looking it up would find the child itself, and
      // move would then loop forever.
      if (u != 0) {
        uint32_t t = tail_[u];
        while (t != 0 && child(t, e.code) == kNone) t = tail_[t];
        const uint32_t c = child(t, e.code);
        tail = c == kNone ? 0 : c;
      }
      tail_[e.to] = tail;
      // A term that ends at the tail ends here too: reaching "abc" also completes "bc".
      termsHere_[e.to] |= termsHere_[tail];
      ends_[e.to] |= ends_[tail];
      order.push_back(e.to);
    }
  }
  makeTable();
}

void TermAutomaton::makeTable() {
  std::vector<uint16_t> codes;
  for (const Edge& e : edges_) codes.push_back(e.code);
  std::sort(codes.begin(), codes.end());
  codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
  const std::size_t states = tail_.size();
  // Column 0 serves every code that occurs in no term.
  const std::size_t width = codes.size() + 1;
  // Without a table, firstTerm follows the moves and tails instead.
  if (states * width > kMaxTableEntries) return;

  groupOf_.assign(65536, 0);
  for (std::size_t g = 0; g < codes.size(); ++g) groupOf_[codes[g]] = static_cast<uint16_t>(g + 1);
  groups_ = static_cast<uint32_t>(width);
  // A state moves as its tail does, except by its own moves; breadth first again, so
  // that the tail's row is done. An entry is the next state's row, marked when some
  // term ends there.
  table_.assign(states * width, 0);
  std::vector<uint32_t> order{0};
  for (std::size_t i = 0; i < order.size(); ++i) {
    const uint32_t s = order[i];
    uint32_t* row = table_.data() + s * width;
    if (s != 0) std::copy_n(table_.data() + tail_[s] * width, width, row);
    for (uint32_t k = edgeStart_[s]; k < edgeStart_[s + 1]; ++k) {
      const Edge& e = edges_[k];
      const bool marked = (termsHere_[e.to] | ends_[e.to]) != 0;
      // Rows are stored already multiplied by the width: with width 4, state 2 is entry 8, plus
      // the mark if a term ends there.
      row[groupOf_[e.code]] = static_cast<uint32_t>(e.to * width) | (marked ? kMarked : 0);
      order.push_back(e.to);
    }
  }
}

// Finds the wanted term with the lowest number, not the one that occurs first in the text, and of
// that term the occurrence that ends first. lastChar is set only when the pass reaches the last
// character.
TermAutomaton::Found TermAutomaton::firstTerm(const char* text, uint64_t wanted) const {
  Found found;
  if (!text || !*text || wanted == 0) return found;
  const bool tabled = this->tabled();
  const Normalizer& n = *normalizer_;
  const auto* start = reinterpret_cast<const unsigned char*>(text);
  uint32_t state = 0, row = 0;            // row: the state's row in the table
  std::size_t chars = 0, charsToEnd = 0;  // characters read; those up to the match's end
  for (const unsigned char* p = start;;) {
    int width;
    const uint16_t code = decodeAt(p, &width);
    bool marked;
    if (tabled) {
      const uint32_t entry = table_[row + groupOf_[n(code)]];
      row = entry & ~kMarked;
      marked = (entry & kMarked) != 0;
    } else {
      state = move(state, n(code));
      marked = (termsHere_[state] | ends_[state]) != 0;
    }
    ++chars;
    const bool last = p[width] == 0;
    if (marked) {
      if (tabled) state = row / groups_;
      uint64_t here = termsHere_[state];
      // Terms that must end the text count only at its last character.
      if (last) here |= ends_[state];
      here &= wanted;
      if (here) {
        found.term = __builtin_ctzll(here);
        found.end = reinterpret_cast<const char*>(p + width);
        charsToEnd = chars;
        // Only lower numbers can still improve the result: after term 3, wanted 1011 in binary
        // becomes 0011. After term 0 nothing is left and the pass stops.
        wanted &= (uint64_t{1} << found.term) - 1;
      }
    }
    if (last) found.lastChar = reinterpret_cast<const char*>(p);
    if (last || wanted == 0) break;
    p += width;
  }
  if (found.term >= 0) {
    // The match is the term's length in characters, back from its end.
    const unsigned char* q = start;
    // Character widths vary, so the start is found by counting forward: a match of length 3 that
    // ends after 7 characters begins after 4.
    for (std::size_t i = charsToEnd - static_cast<std::size_t>(lengths_[found.term]); i > 0; --i) {
      int width;
      decodeAt(q, &width);
      q += width;
    }
    found.begin = reinterpret_cast<const char*>(q);
  }
  return found;
}

}  // namespace vorlex
