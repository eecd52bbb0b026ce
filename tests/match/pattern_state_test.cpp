// The carried side of the pattern dialect: PreviousChar carries over between parts,
// positions and calls, and matchers made on one state share it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "chars/normalize.h"
#include "match/pattern_run.h"
#include "support/test_modes.h"

namespace vorlex::test {
namespace {

TEST(PatternState, PreviousCharCarriesOverBetweenCalls) {
  ScopedCompareFlags flags(0);
  PatternState fresh;
  EXPECT_EQ(runPattern(fresh, ".*", "abbb"), (PatternOutcome{1, 0, 1, 1}));

  PatternState carried;
  EXPECT_EQ(runPattern(carried, "b", "b").found, 1);
  EXPECT_EQ(carried.previousChar.code, 'b');
  // '.' passes the 'a' and leaves PreviousChar alone, so '*' repeats the 'b' of the
  // earlier call.
  EXPECT_EQ(runPattern(carried, ".*", "abbb"), (PatternOutcome{1, 0, 4, 4}));
  EXPECT_EQ(carried.previousChar.code, NoChar);
}

TEST(PatternState, PreviousCharCarriesOverBetweenParts) {
  ScopedCompareFlags flags(0);
  PatternState state;
  EXPECT_EQ(runPattern(state, "b&.*", "bxbb"), (PatternOutcome{1, 0, 4, 4}));
}

struct PreviousCase {
  const char* pattern;
  const char* text;
  int32_t flags;
  uint16_t before;  // PreviousChar before the call
  uint16_t after;
};

class PreviousChars : public ::testing::TestWithParam<PreviousCase> {};

TEST_P(PreviousChars, SetOnlyByLiteralsEscapesAndClasses) {
  const PreviousCase& c = GetParam();
  ScopedCompareFlags flags(c.flags);
  PatternState state;
  state.previousChar = MbChar(c.before);
  runPattern(state, c.pattern, c.text);
  EXPECT_EQ(state.previousChar.code, c.after) << c.pattern << " in " << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, PreviousChars,
    ::testing::Values(PreviousCase{"a", "xa", 0, NoChar, 'a'},
                      PreviousCase{"x", "ab", 0, NoChar, 'b'},  // the last position tried
                      PreviousCase{"a*", "aa", 0, 'q', NoChar},
                      PreviousCase{"[z]", "ab", 0, 'q', NoChar},
                      PreviousCase{"[a]", "a", 0, 'q', 'a'}, PreviousCase{".", "a", 0, 'q', 'q'},
                      PreviousCase{"\\q", "q", 0, NoChar, 'q'},
                      PreviousCase{"a#", "ab", 0, NoChar, 'b'},  // '#' at the end of a part
                      PreviousCase{"ab", "a", 0, 'q', 'a'},      // no change at the end of text
                      PreviousCase{"@", "abc", 0, 'q', 'q'}, PreviousCase{"&", "abc", 0, 'q', 'q'},
                      // The raw text character is kept, not its normalized form.
                      PreviousCase{"\xb1", "\x82\xa0", CF_TONARROW, NoChar, 0x82A0}));

TEST(PatternState, MatchersOnOneStateShareIt) {
  ScopedCompareFlags flags(0);
  PatternState shared;

  TextMatcher first(shared, vorlex::testing::testNormalizer());
  const std::string text = "xbbb";
  const char* cursor = text.c_str();
  EXPECT_EQ(first.findAllParts(cursor, "b&c").found, 0);
  EXPECT_EQ(shared.previousChar.code, 'b');
  EXPECT_STREQ(shared.patternCopy, "b");
  EXPECT_STREQ(shared.partList.slots[1], "c");
  EXPECT_TRUE(shared.partListCleared);

  // Another matcher sees the PreviousChar the first one left.
  TextMatcher second(shared, vorlex::testing::testNormalizer());
  const std::string other = "abbb";
  cursor = other.c_str();
  EXPECT_EQ(second.findAllParts(cursor, ".*").end, other.c_str() + 4);
}

TEST(PatternState, FirstCallClearsThePartList) {
  PatternState state;
  char stale[] = "stale";
  for (char*& slot : state.partList.slots) slot = stale;
  TextMatcher m(state, vorlex::testing::testNormalizer());
  const char* none = nullptr;
  m.findAllParts(none, "a");  // returns early, but the table is cleared first
  EXPECT_TRUE(state.partListCleared);
  for (char* slot : state.partList.slots) EXPECT_EQ(slot, nullptr);
}

TEST(PatternState, PatternInsideTheCopyIsMatchedAsGiven) {
  // A part handed back as a pattern lies in PatternCopy, which a call fills anew; it is
  // read before the copy is touched.
  ScopedCompareFlags flags(0);
  PatternState state;
  EXPECT_EQ(runPattern(state, "ab&cd", "abcd").found, 1);
  const char* part = state.partList.slots[1];
  ASSERT_STREQ(part, "cd");
  const std::string text = "xcd";
  TextMatcher m(state, vorlex::testing::testNormalizer());
  const char* cursor = text.c_str();
  const MatchSpan s = m.findAllParts(cursor, part);
  EXPECT_EQ(s.found, 1);
  EXPECT_EQ(s.begin, text.c_str() + 1);
  EXPECT_EQ(cursor, text.c_str() + 3);
  EXPECT_STREQ(state.patternCopy, "cd");
}

TEST(PatternState, KeptSplitFollowsAChangeAtTheSameAddress) {
  ScopedCompareFlags flags(0);
  PatternState state;
  char pattern[] = "ab&cd";
  TextMatcher m(state, vorlex::testing::testNormalizer());
  const std::string text = "abcd";
  const char* cursor = text.c_str();
  EXPECT_EQ(m.findAllParts(cursor, pattern).found, 1);
  pattern[1] = 'x';  // "ax&cd"
  cursor = text.c_str();
  EXPECT_EQ(m.findAllParts(cursor, pattern).found, 0);
  EXPECT_STREQ(state.partList.slots[0], "ax");
}

}  // namespace
}  // namespace vorlex::test
