// The pattern dialect case by case: one pattern over one text from its start, with a
// fresh pattern state, giving found, the span and where the text cursor ends.
#include <gtest/gtest.h>

#include "chars/normalize.h"
#include "match/pattern_run.h"
#include "support/test_modes.h"
#include "text/termlist.h"

namespace vorlex::test {
namespace {

struct PatternCase {
  const char* pattern;
  const char* text;
  int32_t flags;
  int found;
  long begin, end;  // checked only when found
  long cursor;
};

// Shift_JIS bytes of the characters used below.
#define HIRA_A "\x82\xa0"
#define HIRA_I "\x82\xa2"
#define HIRA_U "\x82\xa4"
#define HIRA_O "\x82\xa8"
#define KATA_A "\x83\x41"
#define HALF_A "\xb1"
#define WIDE_STAR "\x81\x96"

const PatternCase kCases[] = {
    // '.', '*', '#'
    {"a.c", "xxabcx", 0, 1, 2, 5, 5},
    {"ab*c", "abc", 0, 1, 0, 3, 3},
    {"ab*c", "abbbc", 0, 1, 0, 5, 5},
    {"ab*c", "ac", 0, 0, 0, 0, 2},
    {"[a-c]*x", "aax", 0, 1, 0, 3, 3},
    {"[a-c]*x", "abx", 0, 1, 1, 3, 3},
    {"a.*", "abaa", 0, 1, 0, 4, 4},
    {"a.*", "abc", 0, 1, 0, 2, 2},
    {".*", "aab", 0, 1, 0, 1, 1},
    {"a#c", "ac", 0, 1, 0, 2, 2},
    {"a#c", "abc", 0, 1, 0, 3, 3},
    {"a#c", "abbc", 0, 0, 0, 0, 4},
    {"ab#", "abc", 0, 1, 0, 3, 3},
    {"ab#", "ab", 0, 1, 0, 2, 2},
    {"#", "ab", 0, 1, 0, 1, 1},
    {"##", "ab", 0, 1, 0, 1, 1},
    {"ab.", "ab", 0, 0, 0, 0, 2},
    {"a.c", "a" HIRA_A "c", 0, 1, 0, 4, 4},
    {"a#c", "a" HIRA_A "c", 0, 1, 0, 4, 4},
    {"a.", "a\x82", 0, 1, 0, 2, 2},
    // classes
    {"[^0-9]", "12a", 0, 1, 2, 3, 3},
    {"[]", "abc", 0, 0, 0, 0, 3},
    {"[^]", "x", 0, 1, 0, 1, 1},
    {"[[a]", "a", 0, 1, 0, 1, 1},
    {"[[a]", "[", 0, 0, 0, 0, 1},
    {"[\\]]", "]", 0, 1, 0, 1, 1},
    {"[\\]]", "\\", 0, 0, 0, 0, 1},
    {"[a-]", "A", 0, 1, 0, 1, 1},
    {"[a-]", "0", 0, 1, 0, 1, 1},
    {"[a-]", "b", 0, 0, 0, 0, 1},
    {"[c-a]", "b", 0, 1, 0, 1, 1},
    {"[^a-c]", "abcd", 0, 1, 3, 4, 4},
    {"[a\\-z]", "-", 0, 1, 0, 1, 1},
    {"[a\\-z]", "b", 0, 0, 0, 0, 1},
    {"[-a]", "-", 0, 1, 0, 1, 1},
    {"[\\t]", "a\tb", 0, 1, 1, 2, 2},
    {"[" HIRA_A "-" HIRA_O "]", "x" HIRA_U, 0, 1, 1, 3, 3},
    {"[\x82]]", "a\x82]", 0, 1, 1, 3, 3},
    {"a[b]", "a", 0, 0, 0, 0, 1},
    {"[abc", "a[abc", 0, 0, 0, 0, 5},
    {"#[abc", "a[abc", 0, 0, 0, 0, 5},
    // escapes
    {"\\.", "a.b", 0, 1, 1, 2, 2},
    {"\\.", "ab", 0, 0, 0, 0, 2},
    {"\\&", "a&b", 0, 1, 1, 2, 2},
    {"\\*", "a*", 0, 1, 1, 2, 2},
    {"a\\tb", "a\tb", 0, 1, 0, 3, 3},
    {"a\\rb", "a\rb", 0, 1, 0, 3, 3},
    {"a\\n", "an", 0, 1, 0, 2, 2},
    {"a\\n", "a\n", 0, 0, 0, 0, 2},
    {"ab\\", "ab\\", 0, 0, 0, 0, 3},
    // ordinary characters, double-byte text, lone lead bytes
    {"^a", "x^a", 0, 1, 1, 3, 3},
    {HIRA_I, HIRA_A HIRA_I, 0, 1, 2, 4, 4},
    {"a", "\x82 a", 0, 1, 2, 3, 3},
    {"\x82", "a\x82", 0, 0, 0, 0, 2},
    // parts, '@' and the leading '*'
    {"abc&xyz", "abc 123 xyz", 0, 1, 0, 11, 11},
    {"abc&xyz", "xyz abc", 0, 0, 0, 0, 7},
    {"a&b", "ba", 0, 0, 0, 0, 2},
    {"a&&b", "xaxb", 0, 1, 1, 4, 4},
    {"\\&&b", "&b", 0, 1, 0, 2, 2},
    {"[&]&b", "x&yb", 0, 1, 1, 4, 4},
    {"a&[b", "ab", 0, 0, 0, 0, 2},
    {"abc&@xyz", "abc123xyz", 0, 1, 0, 6, 6},
    {"@abc", "xabc", 0, 1, 1, 1, 1},
    {"*abc", "xabc", 0, 1, 1, 4, 4},
    {"@", "abc", 0, 0, 0, 0, 3},
    {"*", "abc", 0, 0, 0, 0, 3},
    {"@*", "abc", 0, 0, 0, 0, 3},
    {"ab&@", "abc", 0, 0, 0, 0, 3},
    {"**", "abc", 0, 1, 0, 0, 0},  // only one leading '*' is skipped; the second repeats
    {"*@", "a@b", 0, 1, 1, 2, 2},  // '@' is ordinary after the leading '*'
    {"@@", "a@b", 0, 1, 1, 1, 1},
    {"&&", "abc", 0, 0, 0, 0, 3},
    {"&", "abc", 0, 0, 0, 0, 3},
    // absent input
    {"a", "", 0, 0, 0, 0, 0},
    {"", "abc", 0, 0, 0, 0, 0},
    // comparison under CompareFlags
    {"A[B-C]", "ab", CF_TOLOWER, 1, 0, 2, 2},
    {"A[B-C]", "ab", 0, 0, 0, 0, 2},
    {"a*", "AaAb", CF_TOLOWER, 1, 0, 3, 3},
    {HALF_A "*", "x" HIRA_A KATA_A HALF_A "y", CF_TONARROW, 1, 1, 6, 6},
    {"a" WIDE_STAR, "ba*", CF_SYMBOLS, 1, 1, 3, 3},
    {"a" WIDE_STAR, "ba*", 0, 0, 0, 0, 3},
};

class PatternCases : public ::testing::TestWithParam<PatternCase> {};

TEST_P(PatternCases, FindsTheExpectedSpanAndCursor) {
  const PatternCase& c = GetParam();
  ScopedCompareFlags flags(c.flags);
  PatternState state;
  const PatternOutcome got = runPattern(state, c.pattern, c.text);
  PatternOutcome want{c.found, got.begin, got.end, c.cursor};
  if (c.found) want.begin = c.begin, want.end = c.end;
  EXPECT_EQ(got, want) << "pattern '" << c.pattern << "' text '" << c.text << "' flags " << c.flags;
}

INSTANTIATE_TEST_SUITE_P(Table, PatternCases, ::testing::ValuesIn(kCases));

TEST(PatternCases, FullWidthSpecialsTypedInSearchWords) {
  // trimTerm stores a search word normalized; under CF_TONARROW the full-width specials
  // become the dialect's own characters and work as such.
  ScopedCompareFlags flags(CF_TONARROW);
  char term[] = "\x82\x81" WIDE_STAR
                "\x81\x94"
                "c\x81\x94\x81\x6d"
                "b-d\x81\x6e"
                "\x81\x95\x81\x97"
                "z";  // ａ＊＃c＃［b-d］＆＠z
  trimTerm(term, vorlex::testing::testNormalizer());
  EXPECT_STREQ(term, "a*#c#[b-d]&@z");
  PatternState state;
  EXPECT_EQ(runPattern(state, term, "aaxcyby z"), (PatternOutcome{1, 0, 8, 8}));
}

}  // namespace
}  // namespace vorlex::test
