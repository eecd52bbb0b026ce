// The literal term set's search for a line's first taken match against trying the terms
// one by one (each term's matches left to right until the reporter takes one), report
// for report: on generated lines, and on periodic lines with many terms that almost
// occur everywhere (where the set answers with its joint pass), with a reporter that
// turns down the matches before some offset.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "chars/mbchar.h"
#include "chars/normalize.h"
#include "match/literal_term.h"
#include "search/term_set.h"
#include "support/hostile_text.h"
#include "support/sjis_generator.h"
#include "text/termlist.h"
#include "text/textbuf.h"

namespace vorlex::test {
namespace {

struct Report {
  std::size_t offset, length;
  int term;
  bool operator==(const Report& o) const {
    return offset == o.offset && length == o.length && term == o.term;
  }
};

std::ostream& operator<<(std::ostream& out, const Report& r) {
  return out << "{at " << r.offset << " +" << r.length << " term " << r.term << "}";
}

// Takes the matches at or after minOffset; keeps every report.
class Rule : public HitReporter {
 public:
  explicit Rule(std::size_t minOffset) : minOffset_(minOffset) {}
  Answer report(std::size_t offset, std::size_t length, int term) override {
    reports.push_back({offset, length, term});
    return offset >= minOffset_ ? Answer::Taken : Answer::Rejected;
  }
  bool stopped() const override { return false; }

  std::vector<Report> reports;

 private:
  std::size_t minOffset_;
};

// The terms one by one in list order, each from the start of the line and on from the
// character after each match turned down.
std::vector<Report> termByTerm(const std::string& line, const TermList& list, int32_t flags,
                               uint64_t candidates, std::size_t minOffset) {
  std::vector<Report> reports;
  for (int i = 0; i < TermList::kSlots && list.slots[i]; ++i) {
    if (!(candidates >> i & 1)) continue;
    const LiteralTerm term(list.slots[i], Normalizer::forFlags(flags));
    MatchSpan span;
    for (const char* from = line.c_str(); *from && term.find(from, span) != 0;) {
      const std::size_t offset = static_cast<std::size_t>(span.begin - line.c_str());
      reports.push_back({offset, static_cast<std::size_t>(span.end - span.begin), i});
      if (offset >= minOffset) return reports;
      int width;
      decodeAt(reinterpret_cast<const unsigned char*>(span.begin), &width);
      from = span.begin + width;
    }
  }
  return reports;
}

void check(const std::string& line, const std::vector<std::string>& terms, int32_t flags,
           uint64_t candidates, std::size_t minOffset) {
  std::string words;
  for (const std::string& t : terms) words += t + "\n";
  TextBuf text(words.c_str());
  TermList list;
  list.clear();
  list.splitLines(text.text, Normalizer::forFlags(flags));
  const std::unique_ptr<TermSet> set = makeLiteralTerms(list, flags);
  Rule rule(minOffset);
  set->tryLine(line.c_str(), std::strlen(line.c_str()), LineHints{candidates}, false, rule);
  EXPECT_EQ(rule.reports, termByTerm(line, list, flags, candidates, minOffset));
}

const int32_t kFlags[] = {0, 0x08, 0x20, 0x28, 0x10, 0x3F};

TEST(LiteralTerms, FirstTakenMatchOnGeneratedLines) {
  SjisGenerator g(31337);
  for (int round = 0; round < 600; ++round) {
    const std::string line =
        g.line(static_cast<std::size_t>(g.below(g.chance(10) ? 4000 : 100))).c_str();
    std::vector<std::string> terms;
    for (int k = 1 + g.below(g.chance(20) ? 60 : 5); k > 0; --k) terms.push_back(g.termFrom(line));
    uint64_t candidates = ~uint64_t{0};
    if (g.chance(30)) {
      for (int i = 0; i < 60; ++i) candidates &= ~(uint64_t{g.chance(30)} << i);
    }
    const std::size_t minOffset =
        g.chance(50) ? 0 : static_cast<std::size_t>(g.below(static_cast<int>(line.size()) + 1));
    SCOPED_TRACE("round " + std::to_string(round));
    check(line, terms, kFlags[g.below(6)], candidates, minOffset);
    if (::testing::Test::HasFailure()) return;
  }
}

TEST(LiteralTerms, FirstTakenMatchAmongTermsThatAlmostOccurEverywhere) {
  SjisGenerator g(2718);
  HostileText hostile(g);
  for (int round = 0; round < 150; ++round) {
    const std::string unit = hostile.unit();
    std::vector<std::string> terms;
    for (int k = 1 + g.below(g.chance(50) ? 60 : 8); k > 0; --k) {
      const std::string termUnit = g.chance(80) ? unit : hostile.unit();
      terms.push_back(hostile.term(termUnit, 1 + g.below(40)));
    }
    const std::string& planted =
        terms[static_cast<std::size_t>(g.below(static_cast<int>(terms.size())))];
    const std::string line =
        hostile.text(unit, static_cast<std::size_t>(100 + g.below(4000)), planted);
    const std::size_t minOffset =
        g.chance(50) ? 0 : static_cast<std::size_t>(g.below(static_cast<int>(line.size()) + 1));
    SCOPED_TRACE("round " + std::to_string(round));
    check(line, terms, kFlags[g.below(6)], ~uint64_t{0}, minOffset);
    if (::testing::Test::HasFailure()) return;
  }
}

}  // namespace
}  // namespace vorlex::test
