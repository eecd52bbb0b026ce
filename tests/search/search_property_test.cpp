// The searches against the reference implementation of the line search: on generated
// Shift_JIS files and search words, in both dialects and both output forms, with and
// without line numbers, under several CompareFlags, the engine (passing over lines, and
// reading every line) writes the same bytes, counts the same lines and leaves the
// pattern dialect's process-wide state the same.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "chars/normalize.h"
#include "support/test_modes.h"

#include "platform/platform.h"
#include "search/generated_case.h"
#include "search/reference_search.h"
#include "skip/skip_plan.h"
#include "support/hostile_text.h"
#include "support/search_fixture.h"
#include "support/sjis_generator.h"
#include "support/test_search.h"
#include "text/textbuf.h"

namespace vorlex::test {
namespace {

class SearchProperty : public SearchTest {
 protected:
  // The engine over a file holding the input.
  ReferenceRun runEngine(const Case& c, bool pattern, Scan scan) {
    const std::string file = folder_.write("input.txt", c.input);
    InStream in(platform::openForReading(file.c_str()), true, c.bufferSize);
    StringOutStream out(c.outputLimit);
    ReferenceRun run;
    const SearchCounts counts = vorlex::testing::searchUnderTestModes(
        in, out, c.words, pattern ? Dialect::Pattern : Dialect::Literal, scan);
    if (!pattern) run.count = static_cast<int32_t>(counts.hitLines);
    run.output = out.text();
    run.lines = static_cast<int32_t>(counts.lines);
    return run;
  }

  // Whether the engine can pass over lines for this case (under its flags).
  static bool passesOverLines(const Case& c, bool pattern) {
    Terms terms(c.words);
    NeedleFinder finder;
    const int32_t flags = vorlex::testing::testModes().compareFlags;
    if (pattern) return planPatternSkips(terms.list, flags, finder);
    std::optional<LiteralTerm> prepared[TermList::kSlots];
    int n = 0;
    for (; n < TermList::kSlots && terms.list.slots[n]; ++n) {
      prepared[n].emplace(terms.list.slots[n], vorlex::testing::testNormalizer());
    }
    return planLiteralSkips(prepared, n, flags, finder);
  }

  void check(const Case& c, bool pattern, int index) {
    ModeScope modes(c.flags, c.lineNumbers, c.logicalLines);
    passing_ += passesOverLines(c, pattern);
    SCOPED_TRACE("case " + std::to_string(index) + " flags " + std::to_string(c.flags) +
                 " numbers " + std::to_string(c.lineNumbers) + " logical " +
                 std::to_string(c.logicalLines) + " buffer " + std::to_string(c.bufferSize) +
                 " words [" + c.words + "]");
    PatternState state;
    state.previousChar = vorlex::testing::testSearcher().patternState().previousChar;
    state.partListCleared = vorlex::testing::testSearcher().patternState().partListCleared;
    Terms terms(c.words);
    const ReferenceRun expected = pattern
                                      ? referencePattern(c.input, terms.list, state, c.outputLimit)
                                      : referenceLiteral(c.input, terms.list, c.outputLimit);
    for (Scan scan : {Scan::PassOver, Scan::LineByLine}) {
      SCOPED_TRACE(scan == Scan::PassOver ? "passing over lines" : "line by line");
      const uint16_t before = vorlex::testing::testSearcher().patternState().previousChar.code;
      const ReferenceRun got = runEngine(c, pattern, scan);
      ASSERT_EQ(got.output, expected.output);
      EXPECT_EQ(got.count, expected.count);
      if (c.outputLimit == SIZE_MAX) {
        EXPECT_EQ(got.lines, expected.lines);
      }
      EXPECT_EQ(vorlex::testing::testSearcher().patternState().previousChar.code,
                state.previousChar.code);
      // The second run starts from the state the first one began with.
      vorlex::testing::testSearcher().patternState().previousChar.code = before;
    }
    vorlex::testing::testSearcher().patternState().previousChar = state.previousChar;
  }

  int passing_ = 0;  // cases in which lines were passed over
};

TEST_F(SearchProperty, LiteralDialectEqualsTheLineByLineSearch) {
  SjisGenerator g(20240601);
  for (int i = 0; i < 400; ++i) check(makeCase(g, false), false, i);
  EXPECT_GT(passing_, 300);
}

TEST_F(SearchProperty, PatternDialectEqualsTheLineByLineSearch) {
  SjisGenerator g(777);
  for (int i = 0; i < 400; ++i) check(makeCase(g, true), true, i);
  EXPECT_GT(passing_, 200);
}

// Lines that repeat one short unit, and terms that almost occur at every position of
// them (the unit repeated, then ended otherwise), many of them: trying the terms in turn
// runs out of budget and one joint pass over the line decides. Lines around the cut.
TEST_F(SearchProperty, TermsThatAlmostOccurEverywhere) {
  SjisGenerator g(4242);
  HostileText hostile(g);
  for (int i = 0; i < 40; ++i) {
    Case c = makeCase(g, false);
    const std::string unit = hostile.unit();
    std::vector<std::string> terms;
    for (int k = 1 + g.below(g.chance(50) ? 60 : 8); k > 0; --k) {
      const std::string termUnit = g.chance(80) ? unit : hostile.unit();
      terms.push_back(hostile.term(termUnit, 1 + g.below(40)));
    }
    c.words = g.words(terms);
    c.input.clear();
    for (int lines = 1 + g.below(6); lines > 0; --lines) {
      const std::string& planted =
          terms[static_cast<std::size_t>(g.below(static_cast<int>(terms.size())))];
      c.input += hostile.text(
          unit, static_cast<std::size_t>(g.chance(50) ? 3900 + g.below(300) : g.below(1000)),
          planted);
      c.input += g.chance(80) ? "\n" : "\r\n";
    }
    check(c, false, i);
  }
}

}  // namespace
}  // namespace vorlex::test
