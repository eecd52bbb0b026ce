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
#include "support/export_normalizer.h"

#include "exports/collect.h"
#include "exports/export_state.h"
#include "platform/platform.h"
#include "search/reference_search.h"
#include "skip/skip_plan.h"
#include "support/export_search.h"
#include "support/hostile_text.h"
#include "support/search_fixture.h"
#include "support/sjis_generator.h"
#include "text/textbuf.h"

namespace vorlex::test {
namespace {

const int32_t kFlags[] = {0, 0x08, 0x20, 0x28, 0x10, 0x01, 0x02, 0x40, 0x2A, 0x7F};
const std::size_t kBufferSizes[] = {8192, 10000, 65536, InStream::kBufferSize};

struct Case {
  std::string input;
  std::string words;
  int32_t flags;
  int32_t lineNumbers;
  int32_t logicalLines;
  std::size_t bufferSize;
  std::size_t outputLimit;
};

// Splits words the way every search does; the table keeps what it needs alive.
struct Terms {
  TextBuf text;
  TermList list;
  explicit Terms(const std::string& words) : text(words.c_str()) {
    list.clear();
    list.splitLines(text.text, vorlex::testing::exportNormalizer());
  }
};

class SearchProperty : public SearchTest {
 protected:
  Case makeCase(SjisGenerator& g, bool pattern) {
    Case c;
    c.input = g.text(1 + g.below(g.chance(10) ? 400 : 40));
    std::vector<std::string> terms;
    const int n = g.chance(10) ? 1 + g.below(60) : 1 + g.below(4);
    for (int i = 0; i < n; ++i)
      terms.push_back(pattern ? g.patternFrom(c.input) : g.termFrom(c.input));
    c.words = g.words(terms);
    c.flags = kFlags[g.below(10)];
    c.lineNumbers = g.below(2);
    c.logicalLines = g.below(2);
    c.bufferSize = kBufferSizes[g.below(4)];
    c.outputLimit = g.chance(15) ? static_cast<std::size_t>(1 + g.below(300)) : SIZE_MAX;
    return c;
  }

  // The engine over a file holding the input.
  ReferenceRun runEngine(const Case& c, bool pattern, Scan scan) {
    const std::string file = folder_.write("input.txt", c.input);
    InStream in(platform::openForReading(file.c_str()), true, c.bufferSize);
    StringOutStream out(c.outputLimit);
    ReferenceRun run;
    const SearchCounts counts = vorlex::testing::searchAsExports(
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
    const int32_t flags = g_exports.modes.compareFlags;
    if (pattern) return planPatternSkips(terms.list, flags, finder);
    std::optional<LiteralTerm> prepared[TermList::kSlots];
    int n = 0;
    for (; n < TermList::kSlots && terms.list.slots[n]; ++n) {
      prepared[n].emplace(terms.list.slots[n], vorlex::testing::exportNormalizer());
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
    state.previousChar = g_exports.searcher.patternState().previousChar;
    state.partListCleared = g_exports.searcher.patternState().partListCleared;
    Terms terms(c.words);
    const ReferenceRun expected = pattern
                                      ? referencePattern(c.input, terms.list, state, c.outputLimit)
                                      : referenceLiteral(c.input, terms.list, c.outputLimit);
    for (Scan scan : {Scan::PassOver, Scan::LineByLine}) {
      SCOPED_TRACE(scan == Scan::PassOver ? "passing over lines" : "line by line");
      const uint16_t before = g_exports.searcher.patternState().previousChar.code;
      const ReferenceRun got = runEngine(c, pattern, scan);
      ASSERT_EQ(got.output, expected.output);
      EXPECT_EQ(got.count, expected.count);
      if (c.outputLimit == SIZE_MAX) {
        EXPECT_EQ(got.lines, expected.lines);
      }
      EXPECT_EQ(g_exports.searcher.patternState().previousChar.code, state.previousChar.code);
      // The second run starts from the state the first one began with.
      g_exports.searcher.patternState().previousChar.code = before;
    }
    g_exports.searcher.patternState().previousChar = state.previousChar;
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

// Hits that fill the result buffer: the text handed back is the first 32766 bytes of what
// the line-by-line search writes, and the search stops at the same place.
TEST_F(SearchProperty, ResultBufferHoldsTheFirstHitsCutAtItsLimit) {
  SjisGenerator g(99);
  for (int i = 0; i < 40; ++i) {
    Case c = makeCase(g, i % 2 == 1);
    c.input = g.text(2000);
    c.outputLimit = ExportState::kResultTextLimit;
    ModeScope modes(c.flags, c.lineNumbers, c.logicalLines);
    SCOPED_TRACE("case " + std::to_string(i) + " words [" + c.words + "]");
    PatternState state;
    state.previousChar = g_exports.searcher.patternState().previousChar;
    state.partListCleared = g_exports.searcher.patternState().partListCleared;
    Terms terms(c.words);
    const ReferenceRun expected = i % 2
                                      ? referencePattern(c.input, terms.list, state, c.outputLimit)
                                      : referenceLiteral(c.input, terms.list, c.outputLimit);
    const std::string file = folder_.write("input.txt", c.input);
    InStream in(platform::openForReading(file.c_str()));
    const char* result =
        collectHits(in, c.words.c_str(), i % 2 ? Dialect::Pattern : Dialect::Literal);
    ASSERT_EQ(result, g_exports.resultBuffer);
    // Zero bytes of the input end the returned text early; compare the bytes themselves.
    const std::size_t n = expected.output.size();
    ASSERT_EQ(std::string(result, n), expected.output);
    if (n < static_cast<std::size_t>(ExportState::kResultTextLimit)) {
      EXPECT_EQ(result[n], 0);
    }
    EXPECT_EQ(result[ExportState::kResultTextLimit], 0);
    EXPECT_EQ(g_exports.searcher.patternState().previousChar.code, state.previousChar.code);
    g_exports.searcher.patternState().previousChar = state.previousChar;
  }
}

}  // namespace
}  // namespace vorlex::test
