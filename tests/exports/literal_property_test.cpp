// The prepared literal matcher against the reference implementation on generated
// Shift_JIS: lone lead bytes, trail bytes in the ASCII range, half-width katakana,
// full-width forms and runs of lead bytes, under many CompareFlags values; and on
// periodic texts with terms that almost occur at every position.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "chars/normalize.h"
#include "match/literal_reference.h"
#include "match/literal_term.h"
#include "match/text_matcher.h"
#include "support/export_modes.h"
#include "support/hostile_text.h"
#include "support/test_modes.h"
#include "text/byte_stream.h"
#include "text/mbcharseq.h"
#include "vorlex32.h"

namespace vorlex {
namespace {

using test::ExportFlagsScope;

// Pieces of text, few enough that terms often occur and often almost occur.
const std::vector<std::string> kUnits = {
    "a",
    "b",
    "A",
    "B",
    "1",
    " ",
    "+",
    "\\",
    "@",
    "\x7f",
    "\x82\x81",
    "\x82\x82",
    "\x82\x60",
    "\x82\x50",
    "\x81\x7b",
    "\x81\x8f",
    "\x81\x40",
    "\x82\xa0",
    "\x82\xa2",
    "\x83\x41",
    "\x83\x43",
    "\x83\x4b",
    "\x88\x9f",
    "\x83\x5c",
    "\x81\x5c",
    "\x83\x7e",
    "\x81\x81",
    "\x9f\x9f",
    "\xe0\xe0",
    "\xb1",
    "\xb2",
    "\xb6",
    "\xde",
    "\xa0",
    "\xfd",
    "\x80",
    "\x82",  // a lead byte that pairs with whatever follows, or stands alone
    "\x81",
    "\x82 ",
    "\x82"
    "1",
    "\x82"
    "+",
    "`",
};

class Generator {
 public:
  explicit Generator(unsigned seed) : random_(seed) {}

  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

  std::string text(int maxUnits) {
    std::string s;
    for (int i = below(maxUnits + 1); i > 0; --i)
      s += kUnits[below(static_cast<int>(kUnits.size()))];
    return s;
  }

  // A term: a fresh text, or a slice of the text (its ends may cut a character).
  std::string term(const std::string& text) {
    if (text.empty() || below(3) == 0) return this->text(5);
    const int begin = below(static_cast<int>(text.size()));
    const int length = 1 + below(std::min<int>(8, static_cast<int>(text.size()) - begin));
    return text.substr(begin, length);
  }

  // The text with, now and then, the bytes of the term's normalized form put in: the
  // text then holds what the term's compared copy is read back from.
  std::string withNormalizedTerm(std::string text, const std::string& term) {
    if (below(3) != 0) return text;
    MbCharSeq s(term.c_str());
    std::string bytes(2 * term.size(), '\0');
    MemoryOutStream out(bytes.data(), bytes.size());
    s.writeSignificant(out, vorlex::testing::testNormalizer());
    bytes.resize(out.size());
    return text.insert(static_cast<std::size_t>(below(static_cast<int>(text.size()) + 1)), bytes);
  }

 private:
  std::mt19937 random_;
};

std::string repeat(const std::string& s, int n) {
  std::string r;
  for (int i = 0; i < n; ++i) r += s;
  return r;
}

const int32_t kFlags[] = {0,    0x01, 0x02, 0x04, 0x08, 0x10, 0x11, 0x18, 0x20,
                          0x28, 0x30, 0x3F, 0x40, 0x50, 0x60, 0x7F, 0x300};

// Every way the library answers for one term and text against the reference.
void expectSameAnswers(const std::string& text, const std::string& term) {
  MatchSpan expected;
  const int16_t position = reference::findLiteral(text.c_str(), term.c_str(), expected);
  TextMatcher matcher(g_exports.searcher.patternState(), vorlex::testing::testNormalizer());
  ASSERT_EQ(matcher.findLiteral(text.c_str(), term.c_str()), position);
  EXPECT_EQ(matcher.span.found, expected.found);
  EXPECT_EQ(matcher.span.begin, expected.begin);
  EXPECT_EQ(matcher.span.end, expected.end);
  ASSERT_EQ(LinexInc(text.c_str(), term.c_str()), position);

  int expectedLength = 0;
  ASSERT_EQ(LinexHeadinc(text.c_str(), term.c_str()),
            reference::compareAt(text.c_str(), term.c_str(), &expectedLength));

  // At every character start, the prepared term agrees, matched length included.
  const LiteralTerm prepared(term.c_str(), vorlex::testing::testNormalizer());
  for (const char* p = text.c_str(); *p; p += MbChar().fromText(p).width()) {
    int length = -1;
    expectedLength = -2;
    const int r = reference::compareAt(p, term.c_str(), &expectedLength);
    ASSERT_EQ(prepared.matchesAt(p, &length), r == 1) << "at offset " << (p - text.c_str());
    if (r) {
      ASSERT_EQ(length, expectedLength);
    }
  }
}

TEST(LiteralProperty, ShortTermsOnGeneratedText) {
  for (int32_t flags : kFlags) {
    SCOPED_TRACE("flags " + std::to_string(flags));
    ExportFlagsScope scope(flags);
    Generator generate(1000u + static_cast<unsigned>(flags));
    for (int round = 0; round < 1500; ++round) {
      const std::string source = generate.text(round % 10 == 0 ? 200 : 24);
      const std::string term = generate.term(source);
      const std::string text = generate.withNormalizedTerm(source, term);
      SCOPED_TRACE("round " + std::to_string(round));
      expectSameAnswers(text, term);
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
}

// Terms longer than the prepared form keeps inline go through the one-pass search; two
// letters in several forms make long near-matches common.
TEST(LiteralProperty, LongTermsOnGeneratedText) {
  const std::vector<std::string> letters = {"a",        "b",    "A",       "\x82\x81",
                                            "\x82\x60", "\xb1", "\x82\xa0"};
  for (int32_t flags : {0, 0x08, 0x20, 0x28, 0x10}) {
    SCOPED_TRACE("flags " + std::to_string(flags));
    ExportFlagsScope scope(flags);
    Generator generate(77u + static_cast<unsigned>(flags));
    for (int round = 0; round < 60; ++round) {
      auto run = [&](int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += letters[generate.below(generate.below(2) ? 2 : 7)];
        return s;
      };
      std::string term = run(129 + generate.below(200));
      const std::string text = run(generate.below(300)) + term + run(generate.below(300));
      if (generate.below(2)) term[term.size() / 2] = 'a';  // a near-match
      SCOPED_TRACE("round " + std::to_string(round));
      expectSameAnswers(text, term);
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
}

// Near-matches everywhere: the search runs out of its budget for them and finishes in
// one pass from where it stood, which must find the same first match (or none).
TEST(LiteralProperty, TermsThatAlmostOccurEverywhere) {
  int rounds = 0, overBudget = 0;
  for (int32_t flags : {0, 0x08, 0x20, 0x28, 0x10, 0x01, 0x3F}) {
    SCOPED_TRACE("flags " + std::to_string(flags));
    ExportFlagsScope scope(flags);
    test::SjisGenerator g(300u + static_cast<unsigned>(flags));
    test::HostileText hostile(g);
    for (int round = 0; round < 80; ++round, ++rounds) {
      const std::string unit = hostile.unit();
      const std::string term = hostile.term(unit, 1 + g.below(g.chance(20) ? 100 : 30));
      // Now and then the term once more at the end, past where the budget runs out.
      const std::string text =
          hostile.text(unit, static_cast<std::size_t>(100 + g.below(2000)), term) +
          (g.chance(40) ? term : std::string());
      SCOPED_TRACE("round " + std::to_string(round) + " term [" + term + "] text [" + text + "]");
      expectSameAnswers(text, term);
      if (::testing::Test::HasFatalFailure()) return;
      const LiteralTerm prepared(term.c_str(), vorlex::testing::testNormalizer());
      long budget =
          LiteralTerm::kWorkPerByte * static_cast<long>(text.size()) + LiteralTerm::kSpareWork;
      MatchSpan span;
      overBudget += prepared.findWithin(text.c_str(), text.size(), &budget, span) ==
                    LiteralTerm::Tried::OverBudget;
    }
  }
  EXPECT_GT(overBudget, rounds / 4);
}

// Runs of two-byte characters whose bytes are all lead bytes, so that a search that went
// on from the middle of a character would never find its way back: the one pass must
// start at a character start, and find the match at the end.
TEST(LiteralProperty, OnePassAfterNearMatchesStartsAtACharacter) {
  const std::string x = "\x82\x98", a = "\x82\x81", kanji = "\x88\x9f";  // ｘ ａ 亜
  struct Case {
    std::string text, term;
  };
  const Case cases[] = {
      {repeat(x, 1500) + repeat(x, 40) + a, repeat(x, 40) + a},
      {"a" + repeat(x, 1500) + repeat(x, 40) + a, repeat(x, 40) + a},
      {repeat(kanji + x, 700) + repeat(kanji + x, 30) + a, repeat(kanji + x, 30) + a},
      {repeat(x, 1500) + "\x82" + repeat(x, 40) + a, repeat(x, 40) + a},
      {repeat(x, 1500) + repeat(x, 39) + a, repeat(x, 40) + a},
  };
  for (int32_t flags : {0, 0x28, 0x10}) {
    ExportFlagsScope scope(flags);
    for (const Case& c : cases) {
      SCOPED_TRACE("flags " + std::to_string(flags) + " text of " + std::to_string(c.text.size()));
      expectSameAnswers(c.text, c.term);
    }
  }
}

// A long term whose copy comes out short matches only where the copy's run ends the
// text; the one-pass search must not lose the overlapping run that does.
TEST(LiteralProperty, LongTermMatchingOnlyAtTheEndAfterAnOverlappingRun) {
  std::string term, text = "\x82 ab";
  for (int i = 0; i < 70; ++i) term += "\x82 ab";
  // The term's sequence is its first 210 characters; written and read back, those bytes
  // count 157 characters: 39 units and a lead byte.
  for (int i = 0; i < 39; ++i) text += "\x82 ab";
  text += "\x82";
  MatchSpan expected;
  ASSERT_EQ(reference::findLiteral(text.c_str(), term.c_str(), expected), 5);
  EXPECT_EQ(LinexInc(text.c_str(), term.c_str()), 5);
  expectSameAnswers(text, term);
}

}  // namespace
}  // namespace vorlex
