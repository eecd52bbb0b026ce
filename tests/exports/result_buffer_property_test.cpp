// The search into the result buffer against the reference implementation of the line
// search: on generated Shift_JIS files and search words, the text handed back is the
// first 32766 bytes of what the line-by-line search writes.
#include <gtest/gtest.h>

#include <string>

#include "exports/collect.h"
#include "exports/export_state.h"
#include "platform/platform.h"
#include "search/generated_case.h"
#include "search/reference_search.h"
#include "support/export_modes.h"

namespace vorlex::test {
namespace {

class ResultBufferProperty : public ExportSearchTest {};

// Hits that fill the result buffer: the text handed back is the first 32766 bytes of what
// the line-by-line search writes, and the search stops at the same place.
TEST_F(ResultBufferProperty, HoldsTheFirstHitsCutAtItsLimit) {
  SjisGenerator g(99);
  for (int i = 0; i < 40; ++i) {
    Case c = makeCase(g, i % 2 == 1);
    c.input = g.text(2000);
    c.outputLimit = ExportState::kResultTextLimit;
    ExportModeScope modes(c.flags, c.lineNumbers, c.logicalLines);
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
