// TermAutomaton: building the states of the terms' prefixes, their tails and their
// moves, and the pass over a text.
#include "match/term_automaton.h"

#include <algorithm>

#include "chars/mbchar.h"

namespace vorlex {

// Finds the occurrences of many terms in one pass over a text. add lays the terms' codes into a
// tree of shared prefixes in which state 0 is the empty prefix. prepare then numbers and flattens
// the tree and links each state to its tail, the longest shorter suffix that is also a prefix of
// some term. After that the const passes firstTerm, leftmost and eachMatch read one character at a
// time, move to the next state and report the terms that end there. All adds must come before the
// single prepare, and the passes after it.
TermAutomaton::TermAutomaton(const Normalizer& n)
    : normalizer_(&n), unfolded_(n.isIdentity()), building_(1), termsHere_(1, 0), ends_(1, 0),
      depth_(1, 0), own_(1, -1), ownAtEnd_(1, -1) {}

// The codes are stored as given, while the passes normalize each character of the text, so a term
// can match only if its codes are already normalized. An empty term still takes an index and a
// length, which keeps lengths_ in step with the term numbers, but it gets no state and never
// matches.
void TermAutomaton::add(const uint16_t* codes, int length, bool mustEndText) {
  const int term = terms_++;
  lengths_.push_back(length);
  // Terms numbered kMaxTerms and above have no bit, so firstTerm cannot report them; leftmost and
  // eachMatch still can, through own_ and ownAtEnd_.
  const uint64_t bit = term < kMaxTerms ? uint64_t{1} << term : 0;
  if (length <= 0) return;
  uint32_t state = 0;
  for (int i = 0; i < length; ++i) {
    uint32_t next = kNone;
    for (const Edge& e : building_[state]) {
      if (e.code == codes[i]) next = e.to;
    }
    if (next == kNone) {
      next = static_cast<uint32_t>(building_.size());
      building_[state].push_back({codes[i], next});
      building_.emplace_back();
      termsHere_.push_back(0);
      ends_.push_back(0);
      depth_.push_back(static_cast<uint32_t>(i + 1));
      own_.push_back(-1);
      ownAtEnd_.push_back(-1);
    }
    state = next;
  }
  (mustEndText ? ends_ : termsHere_)[state] |= bit;
  int32_t& own = (mustEndText ? ownAtEnd_ : own_)[state];
  // Of equal terms of the same kind the first one added keeps the state.
  if (own < 0) own = term;
}

// Needs the state's moves sorted by code, which numberDepthFirst sees to. The halving only narrows
// to one candidate; a code that has no move is caught by the comparison at the end.
uint32_t TermAutomaton::child(uint32_t state, uint16_t code) const {
  const Edge* e = edges_.data() + edgeStart_[state];
  std::size_t n = edgeStart_[state + 1] - edgeStart_[state];
  if (n == 0) return kNone;
  // The last move whose code is at most code, halving without a branch on the codes
  // (a state near the start has hundreds of moves, and which half holds code is a coin
  // toss that a branch would guess wrong half the time).
  while (n > 1) {
    const std::size_t half = n / 2;
    e = e[half].code <= code ? e + half : e;
    n -= half;
  }
  return e->code == code ? e->to : kNone;
}

// Falls back along the tails until some suffix can be extended. With terms "abc" and "bd", reading
// d in state "ab" finds no move there, goes to tail "b" and reaches "bd". State 0 is answered from
// startMoves_, which makeTable fills only when it builds no table.
uint32_t TermAutomaton::move(uint32_t state, uint16_t code) const {
  for (; state != 0; state = tail_[state]) {
    const uint32_t next = child(state, code);
    if (next != kNone) return next;
  }
  return startMoves_[code];
}

// Numbers each state before its children, and the children by rising code, so a run of single
// moves gets consecutive numbers. Adding "ad", "b", "ac" gives a=1, ac=2, ad=3, b=4. The start is
// popped first and stays 0, which the rest of the code relies on.
void TermAutomaton::numberDepthFirst() {
  const std::size_t states = building_.size();
  std::vector<uint32_t> number(states, kNone);
  std::vector<uint32_t> stack{0};
  uint32_t next = 0;
  while (!stack.empty()) {
    const uint32_t s = stack.back();
    stack.pop_back();
    number[s] = next++;
    std::vector<Edge>& edges = building_[s];
    std::sort(edges.begin(), edges.end(),
              [](const Edge& a, const Edge& b) { return a.code < b.code; });
    // Pushed in reverse so that the smallest code is popped, and numbered, first.
    for (auto e = edges.rbegin(); e != edges.rend(); ++e) stack.push_back(e->to);
  }
  const auto renumber = [&](auto& perState) {
    std::remove_reference_t<decltype(perState)> moved(perState.size());
    for (std::size_t s = 0; s < states; ++s) moved[number[s]] = std::move(perState[s]);
    perState.swap(moved);
  };
  for (std::vector<Edge>& edges : building_) {
    for (Edge& e : edges) e.to = number[e.to];
  }
  renumber(building_);
  renumber(termsHere_);
  renumber(ends_);
  renumber(depth_);
  renumber(own_);
  renumber(ownAtEnd_);
}

void TermAutomaton::prepare() {
  numberDepthFirst();
  const std::size_t states = building_.size();
  edgeStart_.assign(states + 1, 0);
  for (std::size_t s = 0; s < states; ++s) {
    // The moves of s are edges_ from edgeStart_[s] up to edgeStart_[s + 1]; the extra last entry
    // closes the final state's range.
    edgeStart_[s + 1] = edgeStart_[s] + static_cast<uint32_t>(building_[s].size());
    edges_.insert(edges_.end(), building_[s].begin(), building_[s].end());
  }
  building_.clear();
  building_.shrink_to_fit();

  // Breadth first, so that a state's tail (shorter) is done before it.
  tail_.assign(states, 0);
  outTail_.assign(states, kNone);
  std::vector<uint32_t> order{0};
  for (std::size_t i = 0; i < order.size(); ++i) {
    const uint32_t u = order[i];
    for (uint32_t k = edgeStart_[u]; k < edgeStart_[u + 1]; ++k) {
      const Edge& e = edges_[k];
      uint32_t tail = 0;
      // A one-character state keeps tail 0. Looking its code up from the start would find the
      // state itself, and walks along the tails would never end.
      if (u != 0) {
        uint32_t t = tail_[u];
        while (t != 0 && child(t, e.code) == kNone) t = tail_[t];
        const uint32_t c = child(t, e.code);
        tail = c == kNone ? 0 : c;
      }
      tail_[e.to] = tail;
      // outTail_ skips tails at which no term of their own ends, so a walk along it visits only
      // states with something to report.
      if (tail != 0)
        outTail_[e.to] = own_[tail] >= 0 || ownAtEnd_[tail] >= 0 ? tail : outTail_[tail];
      // The tail's sets are already complete, so one OR gathers the terms ending at every shorter
      // suffix as well. own_ stays limited to the term that is the whole prefix.
      termsHere_[e.to] |= termsHere_[tail];
      ends_[e.to] |= ends_[tail];
      order.push_back(e.to);
    }
  }
  marked_.assign(states, 0);
  for (std::size_t s = 0; s < states; ++s) {
    marked_[s] = own_[s] >= 0 || ownAtEnd_[s] >= 0 || outTail_[s] != kNone;
  }
  makeTable();
}

// Gives each code used by a term its own column and leaves column 0 to all other codes. Column 0
// stays zero in every row, so such a character leads back to the start. When states times columns
// exceeds kMaxTableEntries, only the start's moves are tabulated and move walks the tails.
void TermAutomaton::makeTable() {
  std::vector<uint16_t> codes;
  for (const Edge& e : edges_) codes.push_back(e.code);
  std::sort(codes.begin(), codes.end());
  codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
  const std::size_t states = tail_.size();
  const std::size_t width = codes.size() + 1;
  if (states * width > kMaxTableEntries) {
    startMoves_.assign(65536, 0);
    for (uint32_t k = edgeStart_[0]; k < edgeStart_[1]; ++k)
      startMoves_[edges_[k].code] = edges_[k].to;
    return;
  }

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
      // Storing the row offset saves a multiplication per character: with 3 columns, state 2 is
      // stored as 6.
      row[groupOf_[e.code]] = static_cast<uint32_t>(e.to * width) | (marked(e.to) ? kMarked : 0);
      order.push_back(e.to);
    }
  }
}

// Returns the lowest-numbered term among the bits of wanted that occurs in the text, at its
// earliest occurrence, wherever the other terms lie. lastChar is set only if the pass reaches the
// last character.
TermAutomaton::Found TermAutomaton::firstTerm(const char* text, std::size_t length,
                                              uint64_t wanted) const {
  Found found;
  if (!text || length == 0 || wanted == 0) return found;
  const bool tabled = this->tabled();
  const auto* start = reinterpret_cast<const unsigned char*>(text);
  const unsigned char* end = start + length;
  uint32_t state = 0, row = 0;            // row: the state's row in the table
  std::size_t chars = 0, charsToEnd = 0;  // characters read; those up to the match's end
  for (const unsigned char* p = start;;) {
    int width;
    const uint16_t code = decodeAt(p, &width);
    bool marked;
    if (tabled) {
      const uint32_t entry = table_[row + groupOf_[normalized(code)]];
      row = entry & ~kMarked;
      marked = (entry & kMarked) != 0;
    } else {
      state = move(state, normalized(code));
      marked = this->marked(state);
    }
    ++chars;
    const bool last = p + width >= end;
    if (marked) {
      if (tabled) state = row / groups_;
      uint64_t here = termsHere_[state];
      if (last) here |= ends_[state];
      here &= wanted;
      if (here) {
        found.term = __builtin_ctzll(here);
        found.end = reinterpret_cast<const char*>(p + width);
        charsToEnd = chars;
        // Only lower-numbered terms can still improve the result: after term 5 the mask is 31,
        // leaving terms 0 to 4. After term 0 nothing is wanted and the pass stops.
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
    for (std::size_t i = charsToEnd - static_cast<std::size_t>(lengths_[found.term]); i > 0; --i) {
      int width;
      decodeAt(q, &width);
      q += width;
    }
    found.begin = reinterpret_cast<const char*>(q);
  }
  return found;
}

namespace {

// The end offset of each character read, starts[k] being where the (k+1)th character
// begins; starts[0] is 0.
void startOver(std::vector<std::size_t>& starts) {
  starts.clear();
  starts.push_back(0);
}

}  // namespace

// Picks the earliest beginning, then the longest match. A match found first need not win: with
// "bc" and "abcd" in "abcd", "bc" ends first, but the state "abc" still begins before it, so
// reading goes on and "abcd" is taken.
TermAutomaton::Match TermAutomaton::leftmost(const char* text, std::size_t length,
                                             std::vector<std::size_t>& starts) const {
  Match best;
  if (!text || length == 0 || terms_ == 0) return best;
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  const unsigned char* end = p + length;
  startOver(starts);
  std::size_t bestBegin = 0, bestLength = 0;  // in characters
  uint32_t at = 0;
  for (std::size_t chars = 1;; ++chars) {
    int width;
    const uint16_t code = decodeAt(p, &width);
    p += width;
    starts.push_back(static_cast<std::size_t>(reinterpret_cast<const char*>(p) - text));
    at = next(at, normalized(code));
    const uint32_t state = stateOf(at);
    const bool last = p >= end;
    // The matches that end here, longest first along the tails.
    for (uint32_t s = marked(state) ? state : kNone; s != kNone; s = outTail_[s]) {
      const int term = own_[s] >= 0 ? own_[s] : (last ? ownAtEnd_[s] : -1);
      if (term < 0) continue;
      const std::size_t begin = chars - depth_[s];
      const bool better = best.term < 0 || begin < bestBegin ||
                          (begin == bestBegin && (depth_[s] > bestLength ||
                                                  (depth_[s] == bestLength && term < best.term)));
      if (better) {
        best.term = term;
        bestBegin = begin;
        bestLength = depth_[s];
      }
    }
    // Every later match begins at or after the start of the prefix read now.
    if (last || (best.term >= 0 && chars - depth_[state] > bestBegin)) break;
  }
  if (best.term >= 0) {
    best.begin = text + starts[bestBegin];
    best.end = text + starts[bestBegin + bestLength];
  }
  return best;
}

// Reports overlapping matches too, by rising end and longest first at the same end: "abc", "bc"
// and "b" in "abc" are visited as "b", "abc", "bc". The visitor stops the pass by returning false.
void TermAutomaton::eachMatch(const char* text, std::size_t length,
                              std::vector<std::size_t>& starts, MatchVisitor& visitor) const {
  if (!text || length == 0 || terms_ == 0) return;
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  const unsigned char* end = p + length;
  startOver(starts);
  uint32_t at = 0;
  for (std::size_t chars = 1;; ++chars) {
    int width;
    const uint16_t code = decodeAt(p, &width);
    p += width;
    starts.push_back(static_cast<std::size_t>(reinterpret_cast<const char*>(p) - text));
    at = next(at, normalized(code));
    const uint32_t state = stateOf(at);
    const bool last = p >= end;
    for (uint32_t s = marked(state) ? state : kNone; s != kNone; s = outTail_[s]) {
      const int term = own_[s] >= 0 ? own_[s] : (last ? ownAtEnd_[s] : -1);
      if (term < 0) continue;
      Match m;
      m.term = term;
      m.begin = text + starts[chars - depth_[s]];
      m.end = text + starts[chars];
      if (!visitor.visit(m)) return;
    }
    if (last) return;
  }
}

}  // namespace vorlex
