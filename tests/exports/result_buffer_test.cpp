// Searches into the result buffer: the empty text and none, and hits beyond its 32766
// bytes, cut exactly there (inside a line, a line number or a double-byte character),
// with the rest of the input left unsearched.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "exports/collect.h"
#include "exports/export_state.h"
#include "platform/platform.h"
#include "search/search_run.h"
#include "support/export_modes.h"

namespace vorlex::test {
namespace {

class ResultBuffer : public ExportSearchTest {};

// A search into the result buffer: the returned text (exactly 32766 bytes when full, as
// the buffer's spare terminator ends it), or "<none>" for a null result.
std::string collect(const TempFolder& folder, const std::string& input, const std::string& words,
                    bool pattern, int32_t* lines = nullptr) {
  const std::string file = folder.write("input.txt", input);
  InStream in(platform::openForReading(file.c_str()));
  SearchCounts counts;
  const char* result =
      collectHits(in, words.c_str(), pattern ? Dialect::Pattern : Dialect::Literal, &counts);
  if (lines) *lines = static_cast<int32_t>(counts.lines);
  if (!result) return "<none>";
  EXPECT_EQ(result, g_exports.resultBuffer);
  return std::string(result, std::strlen(result));
}

std::string repeatPair(const char* pair, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += pair;
  return s;
}

TEST_F(ResultBuffer, EmptyInputGivesTheEmptyTextNotNone) {
  for (bool pattern : {false, true}) {
    EXPECT_EQ(collect(folder_, "", "abc", pattern), "");
    EXPECT_EQ(collect(folder_, "xyz\n", "abc", pattern), "");
  }
}

TEST_F(ResultBuffer, EmptyWordsGiveNoneAndTheEmptyText) {
  const std::string tooLong(32767, 'a');
  for (bool pattern : {false, true}) {
    for (const std::string& words : {std::string(), tooLong}) {
      g_exports.resultBuffer[0] = 'x';
      EXPECT_EQ(collect(folder_, "abc\n", words, pattern), "<none>");
      EXPECT_EQ(g_exports.resultBuffer[0], 0);
    }
  }
}

TEST_F(ResultBuffer, WordsOfTheLongestLengthAreUsed) {
  const std::string words = "abc\n" + std::string(32766 - 4, ' ');
  EXPECT_EQ(collect(folder_, "abc\n", words, false), "abc\n");
}

struct Overflow {
  const char* name;
  std::string line;  // every line of the input is this one
  int32_t lineNumbers;
  bool pattern;
};

TEST_F(ResultBuffer, HitsBeyondTheLimitAreCutThereAndTheSearchStops) {
  const Overflow cases[] = {
      {"cut inside a line", std::string(50, 'x'), 0, false},
      {"full at the end of a hit", std::string(42, 'x'), 0, false},  // 762 hits of 43 bytes
      {"cut inside a line number", std::string(60, 'x'), 1, false},  // 32766 = 489 * 67 + 3
      {"cut inside a double-byte character", "x" + repeatPair("\x82\xa0", 20), 0, false},
      {"cut-out hits", "x1 x2 x3 x4 x5", 0, true},
      {"whole lines of the pattern dialect", std::string(33, 'x'), 1, true},
  };
  for (const Overflow& c : cases) {
    SCOPED_TRACE(c.name);
    ExportModeScope modes(0, c.lineNumbers, c.pattern && c.lineNumbers);
    std::string input;
    for (int i = 0; i < 5000; ++i) input += c.line + "\n";
    const std::string words = c.pattern ? "x." : "x";
    const std::string unlimited = c.pattern ? runPattern(folder_, input, words).output
                                            : runLiteral(folder_, input, words).output;
    ASSERT_GT(unlimited.size(), 32766u);
    int32_t lines = 0;
    const std::string got = collect(folder_, input, words, c.pattern, &lines);
    EXPECT_EQ(got.size(), 32766u);
    if (c.line[1] == '\x82') {
      EXPECT_EQ(got.back(), '\x82');  // the lead byte of a character cut in two
    }
    EXPECT_EQ(got, unlimited.substr(0, 32766));
    EXPECT_EQ(g_exports.resultBuffer[32766], 0);
    // The search stops at the line whose hit did not fit.
    const std::size_t perLine = unlimited.size() / 5000;
    EXPECT_EQ(static_cast<std::size_t>(lines), 32766 / perLine + 1);
  }
}

}  // namespace
}  // namespace vorlex::test
