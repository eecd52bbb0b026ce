// Fuzzes many literal terms asked at once - LiteralSet and its joint pass, TermAutomaton -
// against the reference implementation of the tests (tests/match/literal_reference.h)
// tried term by term in list order. Input: one CompareFlags byte, one byte choosing the
// candidate terms, the terms each up to a zero byte (at most 60; an empty one ends
// them), the text.
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "chars/normalize.h"
#include "fuzz/fuzz_input.h"
#include "match/literal_reference.h"
#include "match/literal_set.h"
#include "match/literal_term.h"
#include "match/term_automaton.h"
#include "support/test_modes.h"

using namespace vorlex;
using vorlex::fuzz::ExactText;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  vorlex::fuzz::FuzzInput input(data, size);
  const int32_t flags = input.compareFlags();
  vorlex::testing::testModes().compareFlags = flags;  // the reference normalizes by these
  const uint8_t choice = input.byte();
  std::vector<ExactText> terms;
  while (terms.size() < 60) {
    ExactText t = input.text(0);
    if (t.size() == 0) break;
    terms.push_back(std::move(t));
  }
  const ExactText text = input.rest();
  // The reference keeps positions in 16 bits.
  if (terms.empty() || std::string(text.get()).size() >= 32767) return 0;
  // All terms, or every term but those whose number has the chosen bit.
  uint64_t candidates = ~uint64_t{0};
  if (choice & 0x80) {
    for (std::size_t i = 0; i < terms.size(); ++i) {
      if (i >> (choice & 7) & 1) candidates &= ~(uint64_t{1} << i);
    }
  }

  const Normalizer& n = Normalizer::forFlags(flags);
  std::vector<std::optional<LiteralTerm>> prepared(terms.size());
  LiteralSet set;
  TermAutomaton automaton(n);
  for (std::size_t i = 0; i < terms.size(); ++i) {
    prepared[i].emplace(terms[i].get(), n);
    set.add(*prepared[i]);
    const LiteralTerm& t = *prepared[i];
    automaton.add(t.target(), t.canMatch() ? t.targetLength() : 0, t.mustEndText());
  }
  automaton.prepare();

  int first = -1;
  MatchSpan expected;
  for (std::size_t i = 0; i < terms.size() && first < 0; ++i) {
    if (!(candidates >> i & 1)) continue;
    reference::findLiteral(text.get(), terms[i].get(), expected);
    if (expected.found) first = static_cast<int>(i);
  }

  MatchSpan span;
  VORLEX_FUZZ_CHECK(set.find(text.get(), std::strlen(text.get()), candidates, span) == first);
  const uint64_t wanted = candidates & ((uint64_t{1} << terms.size()) - 1);
  if (wanted != 0) {
    VORLEX_FUZZ_CHECK(span.found == expected.found);
    VORLEX_FUZZ_CHECK(span.begin == expected.begin && span.end == expected.end);
  }
  if (*text.get() && wanted != 0) {
    const TermAutomaton::Found found =
        automaton.firstTerm(text.get(), std::strlen(text.get()), wanted);
    VORLEX_FUZZ_CHECK(found.term == first);
    if (first >= 0) {
      VORLEX_FUZZ_CHECK(found.begin == expected.begin && found.end == expected.end);
    } else {
      VORLEX_FUZZ_CHECK(found.lastChar == expected.begin);
    }
  }
  return 0;
}
