// The pieces of the pattern dialect one at a time: reading characters and escapes,
// classes, repetition, single elements and single parts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "chars/normalize.h"
#include "match/pattern_run.h"
#include "support/test_modes.h"

namespace vorlex::test {
namespace {

// advance counts the bytes the cursor moves, which is 2 for a double-byte character and 0 at the
// end of the text.
struct ReadCase {
  const char* text;
  uint16_t code;
  long advance;
};

// Two fixtures share one case type so that plain and escaped reading each have their own table.
// The bytes of "\\r" appear in both: the plain reader gives the backslash and moves 1, the escaped
// reader gives 0x0D and moves 2.
class NextChars : public ::testing::TestWithParam<ReadCase> {};
class NextCharsEscaped : public ::testing::TestWithParam<ReadCase> {};

TEST_P(NextChars, ReadsOneCharacter) {
  PatternState state;
  const TextMatcher m(state, vorlex::testing::testNormalizer());
  const char* cursor = GetParam().text;
  EXPECT_EQ(m.nextChar(cursor).code, GetParam().code);
  EXPECT_EQ(cursor - GetParam().text, GetParam().advance);
}

TEST_P(NextCharsEscaped, ResolvesOneEscape) {
  PatternState state;
  const TextMatcher m(state, vorlex::testing::testNormalizer());
  const char* cursor = GetParam().text;
  EXPECT_EQ(m.nextCharEscaped(cursor).code, GetParam().code);
  EXPECT_EQ(cursor - GetParam().text, GetParam().advance);
}

// The end of the text is code 0 without a move, so a reader that loops can't run past the
// terminator. A lead byte pairs only with a valid trail byte: 0x82 before a space is read alone,
// and the space remains for the next call.
INSTANTIATE_TEST_SUITE_P(Table, NextChars,
                         ::testing::Values(ReadCase{"", 0, 0}, ReadCase{"ab", 'a', 1},
                                           ReadCase{"\x82\xa0", 0x82A0, 2},
                                           ReadCase{"\x82", 0x82, 1}, ReadCase{"\x82 ", 0x82, 1},
                                           ReadCase{"\\r", '\\', 1}));

// Only lowercase r and t name control characters; after a backslash any other character in the
// table stands for itself, a double-byte one included, which makes 3 bytes. A backslash at the end
// also gives code 0 but moves 1, unlike the empty text.
INSTANTIATE_TEST_SUITE_P(Table, NextCharsEscaped,
                         ::testing::Values(ReadCase{"\\r", 0x0D, 2}, ReadCase{"\\t", 0x09, 2},
                                           ReadCase{"\\n", 'n', 2}, ReadCase{"\\R", 'R', 2},
                                           ReadCase{"\\T", 'T', 2}, ReadCase{"\\", 0, 1},
                                           ReadCase{"\\\\", '\\', 2},
                                           ReadCase{"\\\x82\xa0", 0x82A0, 3}, ReadCase{"r", 'r', 1},
                                           ReadCase{"", 0, 0}));

TEST(NextChars, AbsentTextGivesCodeZeroAndStays) {
  PatternState state;
  const TextMatcher m(state, vorlex::testing::testNormalizer());
  const char* none = nullptr;
  // nextCharEscaped takes a writable cursor as well as the const one used in the table, and both
  // kinds must tolerate null.
  char* noneWritable = nullptr;
  EXPECT_EQ(m.nextChar(none).code, 0);
  EXPECT_EQ(m.nextCharEscaped(noneWritable).code, 0);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(noneWritable, nullptr);
}

// classText is what stands between the brackets, ended by its zero byte instead of a ']'.
struct ClassCase {
  uint16_t character;
  const char* classText;
  int32_t flags;
  int contains;
};

class ClassContains : public ::testing::TestWithParam<ClassCase> {};

TEST_P(ClassContains, TestsMembership) {
  const ClassCase& c = GetParam();
  ScopedCompareFlags flags(c.flags);
  PatternState state;
  const TextMatcher m(state, vorlex::testing::testNormalizer());
  EXPECT_EQ(m.classContains(MbChar(c.character), c.classText), c.contains)
      << std::hex << c.character << " in [" << (c.classText ? c.classText : "(none)") << "]";
}

// A leading '^' negates the rest, so "^" alone excludes nothing and holds even '^', while in "a^"
// it is a plain member. Range ends may come in either order. A range without its second end
// behaves as if it ended at code 0: "a-" holds 'B' (0x42), which lies below 'a' (0x61), but not
// 'b' (0x62).
INSTANTIATE_TEST_SUITE_P(
    Table, ClassContains,
    ::testing::Values(
        ClassCase{'b', "a-c", 0, 1}, ClassCase{'d', "a-c", 0, 0}, ClassCase{'b', "c-a", 0, 1},
        ClassCase{'-', "-", 0, 1}, ClassCase{'-', "a-c", 0, 0}, ClassCase{'x', "", 0, 0},
        ClassCase{'x', nullptr, 0, 0}, ClassCase{'^', "^", 0, 1}, ClassCase{'a', "^a", 0, 0},
        ClassCase{'^', "a^", 0, 1}, ClassCase{'A', "a", CF_TOLOWER, 1}, ClassCase{'A', "a", 0, 0},
        ClassCase{'b', "A-C", CF_TOLOWER, 1}, ClassCase{')', "\\)", 0, 1},
        ClassCase{'\n', "\\r-\\t", 0, 1},  // TAB..CR holds LF
        ClassCase{'a', "\\", 0, 0}, ClassCase{0x82A4, "\x82\xa0-\x82\xa8", 0, 1},
        ClassCase{0x82A4, "\xb1", CF_TONARROW, 0}, ClassCase{0x8341, "\xb1", CF_TONARROW, 1},
        ClassCase{'B', "a-", 0, 1}, ClassCase{'b', "a-", 0, 0}, ClassCase{'x', "ab-", 0, 0}));

struct ClassEndCase {
  const char* classText;
  long end;  // -1: no end
};

class ClassEnds : public ::testing::TestWithParam<ClassEndCase> {};

TEST_P(ClassEnds, FindsTheFirstUnescapedBracket) {
  PatternState state;
  const TextMatcher m(state, vorlex::testing::testNormalizer());
  // findClassEnd takes writable text and returns a pointer into it, so the case is copied into a
  // string that outlives the result.
  std::string text = GetParam().classText;
  char* end = m.findClassEnd(text.data());
  EXPECT_EQ(end ? end - text.data() : -1, GetParam().end) << GetParam().classText;
}

// The scan goes by characters, not bytes. In "\x82]]" the first bracket is the trail byte of a
// double-byte character, so the end is at 2. In "\\\\]" the second backslash is itself the escaped
// character, which leaves the bracket free to close the class.
INSTANTIATE_TEST_SUITE_P(Table, ClassEnds,
                         ::testing::Values(ClassEndCase{"abc]", 3}, ClassEndCase{"]", 0},
                                           ClassEndCase{"a\\]b]", 4}, ClassEndCase{"abc", -1},
                                           ClassEndCase{"", -1}, ClassEndCase{"\\", -1},
                                           ClassEndCase{"\\\\]", 2}, ClassEndCase{"\x82]]", 2}));

TEST(ClassEnds, AbsentTextHasNoEnd) {
  PatternState state;
  EXPECT_EQ(TextMatcher(state, vorlex::testing::testNormalizer()).findClassEnd(nullptr), nullptr);
}

// The cursor handed to matchClass is already past the opening '['. The pattern has to be a
// writable array, and comparing it afterwards catches a class end that was overwritten and not put
// back; later attempts at other text positions read the same pattern again.
TEST(MatchClass, RestoresThePatternAndMovesPastTheClass) {
  PatternState state;
  const TextMatcher m(state, vorlex::testing::testNormalizer());
  char pattern[] = "a-c]x";
  char* cursor = pattern;
  EXPECT_EQ(m.matchClass(MbChar('b'), cursor), 1);
  EXPECT_EQ(cursor, pattern + 4);
  EXPECT_STREQ(pattern, "a-c]x");

  char doubled[] = "[a]";  // a second '[' is passed over, not a member
  cursor = doubled;
  EXPECT_EQ(m.matchClass(MbChar('['), cursor), 0);
  EXPECT_EQ(cursor, doubled + 3);
}

TEST(MatchClass, UnterminatedClassFailsWhereItStands) {
  PatternState state;
  const TextMatcher m(state, vorlex::testing::testNormalizer());
  char pattern[] = "[ab";
  char* cursor = pattern;
  EXPECT_EQ(m.matchClass(MbChar('a'), cursor), 0);
  // The extra '[' is passed over before the end is looked for, so the cursor has moved 1 although
  // no class was found.
  EXPECT_EQ(cursor, pattern + 1);
  char* none = nullptr;
  EXPECT_EQ(m.matchClass(MbChar('a'), none), 0);
}

// count is in characters and advance in bytes; they differ once the run holds double-byte text.
struct RepeatCase {
  uint16_t previous;
  const char* text;
  int32_t flags;
  int count;
  long advance;
};

class RepeatPrevious : public ::testing::TestWithParam<RepeatCase> {};

TEST_P(RepeatPrevious, ConsumesTheRun) {
  const RepeatCase& c = GetParam();
  ScopedCompareFlags flags(c.flags);
  PatternState state;
  const TextMatcher m(state, vorlex::testing::testNormalizer());
  const char* cursor = c.text;
  EXPECT_EQ(m.repeatPrevious(cursor, MbChar(c.previous)), c.count);
  EXPECT_EQ(cursor - c.text, c.advance);
}

// A previous character of NoChar or 0 repeats nothing, whatever the text. In the CF_TONARROW row,
// a two-byte and a one-byte form both equal 0x82A0, giving 2 characters in 3 bytes, and the next
// character, 0x82A2, ends the run.
INSTANTIATE_TEST_SUITE_P(
    Table, RepeatPrevious,
    ::testing::Values(RepeatCase{'a', "aaab", 0, 3, 3}, RepeatCase{'a', "baa", 0, 0, 0},
                      RepeatCase{NoChar, "aa", 0, 0, 0}, RepeatCase{0, "aa", 0, 0, 0},
                      RepeatCase{'A', "aAb", CF_TOLOWER, 2, 2}, RepeatCase{'A', "aAb", 0, 0, 0},
                      RepeatCase{0x82A0, "\x83\x41\xb1\x82\xa2", CF_TONARROW, 2, 3},
                      RepeatCase{'a', "", 0, 0, 0}));

TEST(RepeatPrevious, AbsentTextConsumesNothing) {
  PatternState state;
  const char* none = nullptr;
  EXPECT_EQ(TextMatcher(state, vorlex::testing::testNormalizer()).repeatPrevious(none, MbChar('a')),
            0);
}

struct ElementCase {
  const char* pattern;  // the element and what follows it
  const char* text;
  int result;
  long textAdvance;
  long patternAdvance;
};

class Elements : public ::testing::TestWithParam<ElementCase> {};

TEST_P(Elements, MoveBothCursors) {
  const ElementCase& c = GetParam();
  ScopedCompareFlags flags(0);
  PatternState state;
  // '*' repeats the character kept in the state by an earlier element. No element has run here, so
  // the test supplies one; the row "*a" on "zzy" depends on it.
  state.previousChar = MbChar('z');
  TextMatcher m(state, vorlex::testing::testNormalizer());
  std::string pattern = c.pattern;
  char* pc = pattern.data();
  const char* tc = c.text;
  EXPECT_EQ(m.matchElement(tc, pc), c.result);
  EXPECT_EQ(tc - c.text, c.textAdvance);
  EXPECT_EQ(pc - pattern.data(), c.patternAdvance);
}

// '*' and '#' succeed even when they consume nothing, which is why they alone pass on empty text.
// A '#' first tries the element after it at the current character: on "xb" that 'x' matches and
// the pattern moves 2, on "ab" it doesn't, so 'a' is passed and the pattern moves 1. A failing
// class is still passed whole, 4 bytes for "[ab]".
INSTANTIATE_TEST_SUITE_P(
    Table, Elements,
    ::testing::Values(ElementCase{"ab", "ax", 1, 1, 1},  // literal
                      ElementCase{"ab", "xx", 0, 1, 1},  // a failing literal still moves
                      ElementCase{"a", "", 0, 0, 1},     // nothing but '#' and '*' at the end
                      ElementCase{".", "", 0, 0, 1}, ElementCase{".", "\x82\xa0", 1, 2, 1},
                      ElementCase{"*", "", 1, 0, 1},
                      ElementCase{"*a", "zzy", 1, 2, 1},  // repeats PreviousChar 'z'
                      ElementCase{"#x", "ab", 1, 1, 1},   // passes 'a'; 'x' is tried next
                      ElementCase{"#x", "xb", 1, 1, 2},   // 'x' matched inside the '#'
                      ElementCase{"#", "ab", 1, 1, 1}, ElementCase{"#", "", 1, 0, 1},
                      ElementCase{"[ab]c", "bc", 1, 1, 4}, ElementCase{"[ab]c", "xc", 0, 1, 4},
                      ElementCase{"\\tx", "\tx", 1, 1, 2}, ElementCase{"\\", "a", 0, 1, 1}));

// A leading '@' makes the match empty, but the characters after it must still be there: "@ab" is
// found at "abc" and "@ax" is not. The cursor returns to the start in both cases, so the second
// call can reuse it.
TEST(Parts, ZeroWidthPartLeavesTheCursorAtItsStart) {
  PatternState state;
  TextMatcher m(state, vorlex::testing::testNormalizer());
  const std::string text = "abc";
  char part[] = "@ab";
  const char* cursor = text.c_str();
  const MatchSpan s = m.matchPatternAt(cursor, part);
  EXPECT_EQ(s.found, 1);
  EXPECT_EQ(s.begin, text.c_str());
  EXPECT_EQ(s.end, text.c_str());
  EXPECT_EQ(cursor, text.c_str());

  char failing[] = "@ax";
  EXPECT_EQ(m.matchPatternAt(cursor, failing).found, 0);
  EXPECT_EQ(cursor, text.c_str());
}

// 'a' matches and takes the cursor to 1; 'x' then fails on 'b' but still moves it to 2. The span
// ends at 1, after the last element that matched. A search must therefore take its next start from
// its own saved position, since going on from this cursor would skip the 'b'.
TEST(Parts, FailedPartLeavesTheCursorWhereTheFailingElementDid) {
  PatternState state;
  TextMatcher m(state, vorlex::testing::testNormalizer());
  const std::string text = "abc";
  char part[] = "ax";
  const char* cursor = text.c_str();
  const MatchSpan s = m.matchPatternAt(cursor, part);
  EXPECT_EQ(s.found, 0);
  EXPECT_EQ(s.end, text.c_str() + 1);
  EXPECT_EQ(cursor, text.c_str() + 2);
  EXPECT_EQ(m.span.found, 0);
}

// An empty part is found only where the text is empty too; on "abc" it fails rather than matching
// with zero width.
TEST(Parts, FindPatternOnEmptyText) {
  PatternState state;
  TextMatcher m(state, vorlex::testing::testNormalizer());
  const char* empty = "";
  char none[] = "";
  char part[] = "a";
  EXPECT_EQ(m.findPattern(empty, none).found, 1);
  EXPECT_EQ(m.findPattern(empty, part).found, 0);
  const char* text = "abc";
  EXPECT_EQ(m.findPattern(text, none).found, 0);
}

// The returned span and the matcher's own must agree, so either can be read after a call.
// findPattern moves on from a start that fails, here the 'x', whereas matchPatternAt tries just
// the one position.
TEST(Parts, SpansAreLeftInTheMatcher) {
  PatternState state;
  TextMatcher m(state, vorlex::testing::testNormalizer());
  const std::string text = "xab";
  const char* cursor = text.c_str();
  char part[] = "ab";
  const MatchSpan s = m.findPattern(cursor, part);
  EXPECT_EQ(m.span.found, s.found);
  EXPECT_EQ(m.span.begin, s.begin);
  EXPECT_EQ(m.span.end, s.end);
  EXPECT_EQ(s.begin, text.c_str() + 1);
}

}  // namespace
}  // namespace vorlex::test
