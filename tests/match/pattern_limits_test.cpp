// The pattern dialect at its limits: the 255-byte copy (also cut inside a double-byte
// character), 60 parts, unterminated classes, trailing backslashes, parts of only '@' and
// '*', patterns of only separators, absent input.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "match/pattern_run.h"
#include "support/test_modes.h"

namespace vorlex::test {
namespace {

std::string repeat(const std::string& piece, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += piece;
  return s;
}

struct LimitCase {
  std::string name;
  std::string pattern;
  std::string text;
  PatternOutcome want;  // begin and end are checked only when found
};

class PatternLimits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(PatternLimits, FindsTheExpectedSpanAndCursor) {
  const LimitCase& c = GetParam();
  ScopedCompareFlags flags(0);
  PatternState state;
  PatternOutcome got = runPattern(state, c.pattern, c.text);
  if (!c.want.found) got.begin = got.end = -1;
  PatternOutcome want = c.want;
  if (!want.found) want.begin = want.end = -1;
  EXPECT_EQ(got, want) << c.name;
}

const std::string a254 = repeat("a", 254);
const std::string a255 = repeat("a", 255);

INSTANTIATE_TEST_SUITE_P(
    Table, PatternLimits,
    ::testing::Values(
        // 255 bytes are all used; byte 256 on is not.
        LimitCase{"255 bytes, last byte used", a254 + "b", a254 + "b", {1, 0, 255, 255}},
        LimitCase{"255 bytes, last byte needed", a254 + "b", a254 + "c", {0, 0, 0, 255}},
        LimitCase{"256 bytes", a255 + "b", a255 + "c", {1, 0, 255, 255}},
        LimitCase{"separator past the cut", a255 + "&zzz", a255, {1, 0, 255, 255}},
        LimitCase{"separator at the cut", a254 + "&z", a254, {1, 0, 254, 254}},
        // 300 bytes cut inside a double-byte character: its lead byte stands alone.
        LimitCase{"cut lead byte matches a lone lead byte",
                  a254 + "\x82\xa0" + repeat("x", 44),
                  a254 + "\x82 ",
                  {1, 0, 255, 255}},
        LimitCase{"cut lead byte misses the whole character",
                  a254 + "\x82\xa0" + repeat("x", 44),
                  a254 + "\x82\xa0",
                  {0, 0, 0, 256}},
        // 60 parts are all used; a 61st is not.
        LimitCase{
            "60 parts, last found", repeat("b&", 59) + "z", repeat("b", 59) + "z", {1, 0, 60, 60}},
        LimitCase{
            "60 parts, last missing", repeat("b&", 59) + "z", repeat("b", 59) + "y", {0, 0, 0, 60}},
        LimitCase{"61 parts", repeat("b&", 60) + "z", repeat("b", 60), {1, 0, 60, 60}},
        // Unterminated classes never match.
        LimitCase{"unterminated class", "a[", "a[", {0, 0, 0, 2}},
        LimitCase{"unterminated class before a separator", "[a&b", "[a&b", {0, 0, 0, 4}},
        LimitCase{"class closed at byte 255", "x[" + repeat("a", 252) + "]", "xa", {1, 0, 2, 2}},
        LimitCase{"class closed past the cut", "x[" + repeat("a", 253) + "]", "xa", {0, 0, 0, 2}},
        // A trailing backslash stands for code 0.
        LimitCase{"trailing backslash", "a\\", "a\\", {0, 0, 0, 2}},
        LimitCase{"backslash left by the cut", a254 + "\\b", a254 + "\\b", {0, 0, 0, 256}},
        LimitCase{"backslash before the cut",
                  repeat("a", 253) + "\\b",
                  repeat("a", 253) + "b",
                  {1, 0, 254, 254}},
        // Parts of only '@' and '*' (one '@', then one '*') never match.
        LimitCase{"'@*' as the last part", "a&@*", "abc", {0, 0, 0, 3}},
        LimitCase{"'@*' as the first part", "@*&a", "abc", {0, 0, 0, 3}},
        LimitCase{"'*' as a middle part", "a&*&b", "ab", {0, 0, 0, 2}},
        // Patterns of only separators.
        LimitCase{"one separator", "&", "abc", {0, 0, 0, 3}},
        LimitCase{"255 separators", repeat("&", 255), "abc", {0, 0, 0, 3}},
        LimitCase{"300 separators", repeat("&", 300), "abc", {0, 0, 0, 3}},
        // Long text and deep '#' chains.
        LimitCase{"match at the end of a long text",
                  "b",
                  repeat("a", 100000) + "b",
                  {1, 100000, 100001, 100001}},
        LimitCase{"255 '#'", repeat("#", 255), "xy", {1, 0, 1, 1}}),
    [](const ::testing::TestParamInfo<LimitCase>& info) {
      return "case" + std::to_string(info.index);
    });

TEST(PatternLimits, CopyKeepsAtMost255Bytes) {
  PatternState state;
  const std::string pattern = a254 + "\x82\xa0" + repeat("x", 44);
  runPattern(state, pattern, "a");
  EXPECT_EQ(std::string(state.patternCopy), pattern.substr(0, 255));
  EXPECT_EQ(state.patternCopy[255], 0);
}

TEST(PatternLimits, FullPartTableThenShortPattern) {
  // The 61-part split fills every slot; the next split ends its table after two parts.
  PatternState state;
  EXPECT_EQ(runPattern(state, repeat("b&", 60) + "z", repeat("b", 60)).found, 1);
  for (char* slot : state.partList.slots) EXPECT_NE(slot, nullptr);
  EXPECT_EQ(runPattern(state, "b&b", "bb"), (PatternOutcome{1, 0, 2, 2}));
  EXPECT_EQ(state.partList.slots[2], nullptr);
}

TEST(PatternLimits, SeparatorsOnlyLeaveNoPart) {
  PatternState state;
  runPattern(state, "&&&", "abc");
  EXPECT_EQ(state.partList.slots[0], nullptr);
}

TEST(PatternLimits, AbsentTextPatternOrPart) {
  PatternState state;
  TextMatcher m(state, vorlex::testing::testNormalizer());
  const char* none = nullptr;
  EXPECT_EQ(m.findAllParts(none, "a").found, 0);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(m.span.begin, nullptr);

  const std::string text = "abc";
  const char* cursor = text.c_str();
  EXPECT_EQ(m.findAllParts(cursor, nullptr).found, 0);
  EXPECT_EQ(cursor, text.c_str());
  EXPECT_EQ(m.findPattern(cursor, nullptr).found, 0);
  EXPECT_EQ(m.matchPatternAt(cursor, nullptr).found, 0);
  char part[] = "a";
  EXPECT_EQ(m.findPattern(none, part).found, 0);
  EXPECT_EQ(m.matchPatternAt(none, part).found, 0);
  char* noPattern = nullptr;
  EXPECT_EQ(m.matchElement(cursor, noPattern), 0);
  EXPECT_EQ(m.matchElement(none, noPattern), 0);
  EXPECT_EQ(cursor, text.c_str());
}

}  // namespace
}  // namespace vorlex::test
