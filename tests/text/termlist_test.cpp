// TermList and its helpers: trimming, splitting search words at line ends, marking and
// splitting pattern parts, and terms that grow under widening.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chars/normalize.h"
#include "support/test_modes.h"
#include "text/termlist.h"

namespace vorlex {
namespace {

using testing::CompareFlagsScope;

// The slots up to the first empty one, and whether an empty slot ended them.
struct Split {
  std::vector<std::string> terms;
  bool endedByEmptySlot = false;
};

Split slotsOf(const TermList& list) {
  Split split;
  for (char* slot : list.slots) {
    if (!slot) {
      split.endedByEmptySlot = true;
      break;
    }
    split.terms.emplace_back(slot);
  }
  return split;
}

// '|' in a pattern written in a table stands for SeparatorMark.
std::string marked(std::string s) {
  std::replace(s.begin(), s.end(), '|', static_cast<char>(SeparatorMark));
  return s;
}

TEST(TrimTerm, RemovesTrailingTrimSetAndOneQuote) {
  struct Row {
    int32_t flags;
    std::string term;
    std::string trimmed;
  };
  const Row rows[] = {
      {0, "abc\x81\x40\x81\x40", "abc"},
      {0, "abc\" ", "abc"},
      {0, "abc\"\"", "abc\""},
      {0, "ab\"c ", "ab\"c"},
      {0, "\"abc\"", "\"abc"},
      {0, "abc\t", "abc"},
      {0, "abc\b", "abc"},
      {0, "abc\r", "abc"},
      {0, "abc \x81\x40\t\b\r", "abc"},
      {0, "abc\n", "abc\n"},  // LF is not in the set
      {0, "ab@", "ab@"},      // the second byte of the full-width space is no member alone
      {0, "   ", ""},
      {0, "\x81\x40", ""},
      {0, "\"", ""},
      {CF_TOLOWER, "ABC ", "abc"},
      {CF_TONARROW, "\x81\x96", "*"},  // full-width asterisk
      {CF_TONARROW, "\x82\x60\x82\x61\x81\x40", "AB"},
      {0, std::string(8191, 'a'), ""},  // no sequence for more than 8190 characters
      {0, std::string(8189, 'a') + " ", std::string(8189, 'a')},  // 8190 characters
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.term.substr(0, 20));
    CompareFlagsScope flags(row.flags);
    std::string text = row.term;
    EXPECT_EQ(trimTerm(text.data(), vorlex::testing::testNormalizer()), text.data());
    EXPECT_EQ(std::string(text.c_str()), row.trimmed);
  }
  EXPECT_EQ(trimTerm(nullptr, vorlex::testing::testNormalizer()), nullptr);
}

TEST(TrimTerm, InPlaceAWidenedTermIsCutAtItsOwnLength) {
  CompareFlagsScope flags(CF_TOWIDE);
  char text[] = "abc\0z";
  trimTerm(text, vorlex::testing::testNormalizer());
  // Full-width 'a' and the lead byte of full-width 'b'; the old terminator stays.
  EXPECT_EQ(std::string(text, 5), std::string("\x82\x81\x82\0z", 5));
}

TEST(SplitLines, TermsAtLineEnds) {
  struct Row {
    std::string words;
    std::vector<std::string> terms;
    bool endedByEmptySlot;  // false: a blank term ends the list, or all 60 slots are used
    int result;
  };
  std::string sixtyOne;
  std::vector<std::string> firstSixty;
  for (int i = 0; i < 61; ++i) {
    sixtyOne += "t" + std::to_string(i) + " \r\n";
    if (i < 60) firstSixty.push_back("t" + std::to_string(i));
  }
  const Row rows[] = {
      {"abc\r\ndef  \r\nghi\"", {"abc", "def", "ghi"}, true, 4},
      {"abc\r\n   \r\ndef", {"abc", ""}, false, 2},  // the blank line ends the list
      {"abc\r\n\r\ndef", {"abc", "def"}, true, 3},   // the empty line is skipped
      {"\n\nabc\n", {"abc"}, true, 2},
      {"abc\rdef", {"abc", "def"}, true, 3},
      {"\r\n\r\n", {}, true, 1},
      {sixtyOne, firstSixty, false, 60},
      {std::string(8191, 'a') + "\r\nb", {""}, false, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.words.substr(0, 20));
    std::string text = row.words;
    TermList list;
    const int result = list.splitLines(text.data(), vorlex::testing::testNormalizer());
    EXPECT_EQ(result, row.result);
    for (std::size_t i = 0; i < row.terms.size(); ++i) {
      ASSERT_NE(list.slots[i], nullptr);
      EXPECT_EQ(std::string(list.slots[i]), row.terms[i]);
    }
    if (row.endedByEmptySlot) {
      EXPECT_EQ(list.slots[row.terms.size()], nullptr);
    }
  }
}

TEST(SplitLines, EmptyTextsWriteNothing) {
  TermList list;
  char marker[] = "marker";
  list.slots[0] = marker;
  EXPECT_EQ(list.splitLines(nullptr, vorlex::testing::testNormalizer()), 0);
  char empty[] = "";
  EXPECT_EQ(list.splitLines(empty, vorlex::testing::testNormalizer()), 0);
  EXPECT_EQ(list.slots[0], marker);
  list.clear();
  for (char* slot : list.slots) EXPECT_EQ(slot, nullptr);
}

TEST(SplitLines, DoesNotClearSlotsBeyondTheEmptyOne) {
  TermList list;
  char old[] = "old";
  list.slots[2] = old;
  char text[] = "a\nb";
  EXPECT_EQ(list.splitLines(text, vorlex::testing::testNormalizer()), 3);
  EXPECT_EQ(list.slots[2], nullptr);  // the slot after the last term is emptied
  list.slots[3] = old;
  char one[] = "a";
  list.splitLines(one, vorlex::testing::testNormalizer());
  EXPECT_EQ(list.slots[3], old);
}

TEST(SplitLines, WidenedTermsKeepEveryCharacter) {
  CompareFlagsScope flags(CF_TOWIDE);
  std::string text = "abc \r\nxy\r\n\x82\xa0";
  const char* begin = text.data();
  const char* end = begin + text.size();
  TermList copy;
  {
    TermList list;
    EXPECT_EQ(list.splitLines(text.data(), vorlex::testing::testNormalizer()), 4);
    const Split split = slotsOf(list);
    EXPECT_EQ(split.terms, (std::vector<std::string>{"\x82\x81\x82\x82\x82\x83", "\x82\x98\x82\x99",
                                                     "\x82\xa0"}));
    // The grown terms live outside the text, the one that kept its size in place.
    EXPECT_FALSE(list.slots[0] >= begin && list.slots[0] < end);
    EXPECT_TRUE(list.slots[2] >= begin && list.slots[2] < end);
    copy = list;
  }
  // A copy keeps the grown terms alive after the table it came from is gone.
  EXPECT_EQ(std::string(copy.slots[0]), "\x82\x81\x82\x82\x82\x83");
  EXPECT_EQ(std::string(copy.slots[1]), "\x82\x98\x82\x99");
}

TEST(MarkSeparators, MarksOnlySeparatorsOutsideClassesAndEscapes) {
  struct Row {
    std::string text;
    std::string result;  // '|' for SeparatorMark
  };
  const Row rows[] = {
      {"a&b", "a|b"},
      {"[&]&b", "[&]|b"},
      {"\\&&", "\\&|"},
      {"\\a\\&b", "\\a\\|b"},  // the second backslash follows an escape pair
      {"[\\]&]", "[\\]|]"},    // the class ends at the first ']'
      {"[a&b", "[a|b"},        // no closing bracket: an ordinary '['
      {"[a][&]", "[a][|]"},    // the second class follows the first directly
      {"ab\\", "ab\\"},
      {"x[a]", "x[a]"},
      {"&&", "||"},
      {"\x83\x5c&", "\x83\x5c|"},        // a trail byte 0x5C is no backslash
      {"[\x83\x5d&]&", "[\x83\x5d&]|"},  // nor is a trail byte 0x5D a ']'
      {"\\\x82\xa0&", "\\\x82\xa0|"},    // an escaped double-byte character
      {"\x82&", "\x82|"},                // a lone lead byte before the separator
      {"a&\x82", "a|\x82"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    std::string text = row.text;
    markSeparators(text.data(), '&');
    EXPECT_EQ(text, marked(row.result));
  }
  markSeparators(nullptr, '&');
  char empty[] = "";
  markSeparators(empty, '&');
  EXPECT_EQ(empty[0], 0);
}

TEST(SplitParts, PartsBetweenSeparators) {
  struct Row {
    std::string pattern;
    std::vector<std::string> parts;
    bool endedByEmptySlot;
    int result;
  };
  std::string sixtyOne;
  std::vector<std::string> firstSixty;
  for (int i = 0; i < 61; ++i) {
    sixtyOne += (i ? "&p" : "p") + std::to_string(i);
    if (i < 60) firstSixty.push_back("p" + std::to_string(i));
  }
  const Row rows[] = {
      {"a&&b", {"a", "b"}, true, 3},
      {"&", {}, true, 1},
      {"abc", {"abc"}, true, 2},
      {"[a&b]&c", {"[a&b]", "c"}, true, 3},
      {"a\x1a"
       "b",
       {"a", "b"},
       true,
       3},  // a SeparatorMark already there splits too
      {sixtyOne, firstSixty, false, 60},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.pattern.substr(0, 20));
    std::string text = row.pattern;
    TermList list;
    EXPECT_EQ(list.splitParts(text.data()), row.result);
    const Split split = slotsOf(list);
    EXPECT_EQ(split.terms, row.parts);
    EXPECT_EQ(split.endedByEmptySlot, row.endedByEmptySlot);
  }
  TermList list;
  EXPECT_EQ(list.splitParts(nullptr), 0);
}

}  // namespace
}  // namespace vorlex
