// Many terms asked at once - which comes first in the list among those that match, and
// where is its first match - of LiteralSet and of TermAutomaton, against the literal
// matcher's reference implementation tried term by term in list order: on generated
// Shift_JIS lines, on periodic lines with terms that almost occur everywhere (where the
// terms' own searches run out of budget and the joint pass answers), and with terms of
// so many distinct characters that the joint pass goes without its table.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "chars/codepage.h"
#include "chars/normalize.h"
#include "match/literal_reference.h"
#include "match/literal_set.h"
#include "match/literal_term.h"
#include "match/term_automaton.h"
#include "support/hostile_text.h"
#include "support/sjis_generator.h"
#include "support/test_modes.h"

namespace vorlex {
namespace {

using testing::CompareFlagsScope;

const int32_t kFlags[] = {0, 0x01, 0x02, 0x08, 0x10, 0x20, 0x28, 0x30, 0x3F, 0x40, 0x7F};

struct Case {
  std::string text;
  std::vector<std::string> terms;
  uint64_t candidates = ~uint64_t{0};
};

// The candidates tried in turn with the reference implementation: the first that matches
// and its span; with none, the span the last one tried leaves.
int expectedFirst(const Case& c, MatchSpan& span) {
  for (std::size_t i = 0; i < c.terms.size(); ++i) {
    if (!(c.candidates >> i & 1)) continue;
    reference::findLiteral(c.text.c_str(), c.terms[i].c_str(), span);
    if (span.found) return static_cast<int>(i);
  }
  return -1;
}

// Checks the set and the joint pass on one case; returns whether the set answers with its
// joint pass (there are several candidates, and the first one's own search runs out of
// the set's budget).
bool check(const Case& c) {
  const Normalizer& n = testing::testNormalizer();
  std::vector<std::optional<LiteralTerm>> prepared(c.terms.size());
  LiteralSet set;
  TermAutomaton automaton(n);
  for (std::size_t i = 0; i < c.terms.size(); ++i) {
    prepared[i].emplace(c.terms[i].c_str(), n);
    set.add(*prepared[i]);
    automaton.add(prepared[i]->target(), prepared[i]->canMatch() ? prepared[i]->targetLength() : 0,
                  prepared[i]->mustEndText());
  }
  automaton.prepare();
  const uint64_t wanted =
      c.terms.size() < 64 ? c.candidates & ((uint64_t{1} << c.terms.size()) - 1) : c.candidates;

  MatchSpan expected;
  expected.clear();
  const int first = expectedFirst(c, expected);
  MatchSpan span;
  span.clear();
  EXPECT_EQ(set.find(c.text.c_str(), std::strlen(c.text.c_str()), c.candidates, span), first);
  if (wanted != 0) {
    EXPECT_EQ(span.found, expected.found);
    EXPECT_EQ(span.begin, expected.begin);
    EXPECT_EQ(span.end, expected.end);
  } else {
    EXPECT_EQ(span.begin, nullptr);  // no term tried: the span is left as it was
  }

  if (!c.text.empty() && wanted != 0) {
    const TermAutomaton::Found found =
        automaton.firstTerm(c.text.c_str(), std::strlen(c.text.c_str()), wanted);
    EXPECT_EQ(found.term, first);
    if (first >= 0) {
      EXPECT_EQ(found.begin, expected.begin);
      EXPECT_EQ(found.end, expected.end);
    } else {
      EXPECT_EQ(found.lastChar, expected.begin);
    }
  }

  if ((wanted & (wanted - 1)) == 0) return false;  // one term or none: no joint pass
  const int i = __builtin_ctzll(wanted);
  const std::size_t length = std::strlen(c.text.c_str());
  long budget = LiteralTerm::kWorkPerByte * static_cast<long>(length) + LiteralTerm::kSpareWork;
  MatchSpan ignored;
  return prepared[static_cast<std::size_t>(i)]->findWithin(
             c.text.c_str(), length, &budget, ignored) == LiteralTerm::Tried::OverBudget;
}

// The bytes of a term's compared copy.
std::string copyOf(const std::string& term) {
  const LiteralTerm prepared(term.c_str(), testing::testNormalizer());
  std::string bytes;
  for (int i = 0; i < prepared.targetLength(); ++i) {
    const uint16_t code = prepared.target()[i];
    if (code > 0xFF) bytes += static_cast<char>(code >> 8);
    bytes += static_cast<char>(code & 0xFF);
  }
  return bytes.c_str();
}

uint64_t someCandidates(test::SjisGenerator& g) {
  if (g.chance(60)) return ~uint64_t{0};
  uint64_t mask = 0;
  for (int i = 0; i < 64; ++i) mask |= uint64_t{g.chance(70)} << i;
  return mask;
}

TEST(LiteralSetProperty, GeneratedLinesAndTerms) {
  for (int32_t flags : kFlags) {
    SCOPED_TRACE("flags " + std::to_string(flags));
    CompareFlagsScope scope(flags);
    test::SjisGenerator g(4000u + static_cast<unsigned>(flags));
    for (int round = 0; round < 120; ++round) {
      Case c;
      c.text = g.line(static_cast<std::size_t>(g.chance(10) ? g.below(5000) : g.below(120)));
      c.text = c.text.c_str();  // the line ends at a zero byte
      const int count = g.chance(20) ? 1 + g.below(60) : 1 + g.below(5);
      for (int i = 0; i < count; ++i) c.terms.push_back(g.termFrom(c.text));
      // Now and then the compared copy of a term at the very end: the one place where a
      // copy that came out short (a lone lead byte before a byte it does not pair with)
      // can match.
      if (g.chance(30)) c.text += copyOf(c.terms[static_cast<std::size_t>(g.below(count))]);
      c.candidates = someCandidates(g);
      SCOPED_TRACE("round " + std::to_string(round));
      check(c);
      if (::testing::Test::HasFailure()) return;
    }
  }
}

// Periodic lines; every term is the line's unit repeated (rotated, or of another line's
// unit) and ended otherwise, so that each almost occurs everywhere.
TEST(LiteralSetProperty, TermsThatAlmostOccurEverywhere) {
  int rounds = 0, joint = 0;
  for (int32_t flags : {0, 0x08, 0x20, 0x28, 0x10, 0x3F}) {
    SCOPED_TRACE("flags " + std::to_string(flags));
    CompareFlagsScope scope(flags);
    test::SjisGenerator g(600u + static_cast<unsigned>(flags));
    test::HostileText hostile(g);
    for (int round = 0; round < 30; ++round, ++rounds) {
      Case c;
      const std::string unit = hostile.unit();
      const int count = 1 + g.below(g.chance(30) ? 60 : 8);
      for (int i = 0; i < count; ++i) {
        const std::string termUnit = g.chance(80) ? unit : hostile.unit();
        c.terms.push_back(hostile.term(termUnit, 4 + g.below(g.chance(10) ? 80 : 20)));
      }
      const std::string& planted = c.terms[static_cast<std::size_t>(g.below(count))];
      c.text = hostile.text(unit, static_cast<std::size_t>(100 + g.below(1500)), planted);
      c.candidates = someCandidates(g);
      SCOPED_TRACE("round " + std::to_string(round) + " text [" + c.text + "]");
      joint += check(c);
      if (::testing::Test::HasFailure()) return;
    }
  }
  EXPECT_GT(joint, rounds / 5);
}

// So many distinct characters that the joint pass's table would be too large: its moves
// then follow the states' tails.
TEST(LiteralSetProperty, TermsOfManyDistinctCharacters) {
  CompareFlagsScope scope(0x28);
  test::SjisGenerator g(8080);
  // 1000 distinct kanji, and pieces of them that overlap one another.
  std::vector<std::string> kanji;
  for (unsigned lead = 0x89; kanji.size() < 1000; ++lead) {
    for (unsigned trail = 0x40; trail <= 0xFC && kanji.size() < 1000; ++trail) {
      if (trail != 0x7F) kanji.push_back({static_cast<char>(lead), static_cast<char>(trail)});
    }
  }
  std::string all;
  for (const std::string& k : kanji) all += k;
  for (int round = 0; round < 30; ++round) {
    Case c;
    c.terms.push_back(all);
    const int count = 2 + g.below(40);
    for (int i = 1; i < count; ++i) {
      std::string t;
      for (int k = 1 + g.below(12), at = g.below(990); k > 0; --k) {
        t += g.chance(85) ? kanji[static_cast<std::size_t>(at++)] : g.character();
      }
      c.terms.push_back(t.c_str());
    }
    for (int pieces = 1 + g.below(60); pieces > 0; --pieces) {
      const std::string& t = c.terms[1 + static_cast<std::size_t>(g.below(count - 1))];
      c.text += g.chance(50) ? t : t.substr(0, t.size() / 2);
      if (g.chance(20)) c.text += g.character();
    }
    c.text = c.text.c_str();
    c.candidates = someCandidates(g);
    SCOPED_TRACE("round " + std::to_string(round));
    check(c);
    if (::testing::Test::HasFailure()) return;
    if (round == 0 && mbCodePage() != 0) {  // single-byte: too few codes for that
      TermAutomaton automaton(testing::testNormalizer());
      LiteralTerm term(all.c_str(), testing::testNormalizer());
      automaton.add(term.target(), term.targetLength(), false);
      automaton.prepare();
      EXPECT_FALSE(automaton.tabled());
    }
  }
}

}  // namespace
}  // namespace vorlex
