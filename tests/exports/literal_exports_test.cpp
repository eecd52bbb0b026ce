// The literal dialect through LinexInc, LinexHeadinc and TextMatcher: a table of cases,
// spans under width-changing flags, character starts, long texts and long terms.
#include <gtest/gtest.h>

#include <string>

#include "chars/normalize.h"
#include "match/literal_reference.h"
#include "match/literal_term.h"
#include "match/text_matcher.h"
#include "support/export_modes.h"
#include "support/test_modes.h"
#include "text/termlist.h"
#include "vorlex32.h"

namespace vorlex {
namespace {

using test::ExportFlagsScope;

std::string repeated(const char* unit, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += unit;
  return s;
}

struct FindRow {
  int32_t flags;
  std::string text;
  std::string term;
  int32_t position;
};

TEST(LinexInc, OneBasedBytePositionOfTheFirstMatch) {
  const FindRow rows[] = {
      {0, "xxabc", "abc", 3},
      {0, "abc", "abc", 1},
      {0, "xa", "a", 2},
      {0, "ab", "abc", 0},
      {0, "", "a", 0},
      {0,
       "\x82\xa0\x82\xa2"
       "abc",
       "abc", 5},  // two double-byte characters before
      {0, "abcabc", "bc", 2},
      {0, "ABC", "abc", 0},
      {CF_TOLOWER, "ABC", "abc", 1},
      {0, "abc", "", 0},
      // Positions are tried only at character starts: 'A' is the trail byte of ア.
      {0, "\x83\x41", "A", 0},
      {0,
       "\x83\x41"
       "A",
       "A", 3},
      {CF_TOLOWER,
       "\x83\x41"
       "a",
       "A", 3},
      // あ's bytes 82 A0 also stand at offset 1 of ｂ followed by the byte A0.
      {0, "\x82\x82\xa0", "\x82\xa0", 0},
      {0, "\x81\x81\x81\x81", "\x81\x81", 1},
      {0, "x\x81\x81\x81\x81", "\x81\x81", 2},
      {CF_TONARROW | CF_TOLOWER, "x\x82\x60\x82\x61\x82\x62", "abc", 2},
      {CF_TONARROW, "\x82\xa0\x82\xa2\x82\xa4", "\xb2", 3},  // ｲ finds い
      {CF_TONARROW, "xxABC", "\x82\x60\x82\x61\x82\x62", 3},
      {CF_TOWIDE, "x\x82\x81\x82\x82", "ab", 2},
      {CF_TOHIRA, "\x82\xa0\x83\x41", "\x82\xa0\x82\xa0", 1},  // あア against ああ
      {CF_SYMBOLS,
       "a\x82\x50\x81\x7b"
       "2",
       "1+2", 2},  // １＋2 against 1+2
      // A lone lead byte: the term of it alone has no counted character and is decided
      // by the first character.
      {0, "x\x82", "\x82", 2},
      {0, "x\x82\xa0", "\x82", 0},
      // The term 0x82, space, 'ab' is compared as the copy 0x82 and space, which is
      // shorter than the term's sequence: it matches only a run that ends the text.
      {0, "x\x82 ", "\x82 ab", 2},
      {0, "x\x82 ab", "\x82 ab", 0},
      // Widened, 'x', the lead byte and the space are written as ｘ, 0x82 and 0x81 0x40,
      // read back as ｘ, ａ and '@', and normalized again: ｘ, ａ, ＠.
      {CF_TOWIDE, "xa@", "x\x82 1", 1},
      {CF_TOWIDE, "x\x82 1", "x\x82 1", 0},
  };
  for (const FindRow& row : rows) {
    SCOPED_TRACE(row.text + " / " + row.term + " / flags " + std::to_string(row.flags));
    ExportFlagsScope flags(row.flags);
    EXPECT_EQ(LinexInc(row.text.c_str(), row.term.c_str()), row.position);
    MatchSpan span;
    EXPECT_EQ(reference::findLiteral(row.text.c_str(), row.term.c_str(), span), row.position);
  }
}

TEST(LinexHeadinc, WhetherTheTermMatchesAtTheStart) {
  const FindRow rows[] = {
      {0, "abcdef", "abc", 1},
      {0, "xabc", "abc", 0},
      {0, "ab", "abc", 0},
      {0, "a", "a", 1},
      {0, "", "", 1},  // both first characters are 0 and the term has no characters
      {0, "abc", "", 0},
      {0, "", "a", 0},
      {CF_TOLOWER, "ABCd", "abc", 1},
      {CF_TONARROW, "\xb1\xb2", "\x82\xa0\x83\x43", 1},
  };
  for (const FindRow& row : rows) {
    SCOPED_TRACE(row.text + " / " + row.term);
    ExportFlagsScope flags(row.flags);
    EXPECT_EQ(LinexHeadinc(row.text.c_str(), row.term.c_str()), row.position);
    int length;
    EXPECT_EQ(reference::compareAt(row.text.c_str(), row.term.c_str(), &length), row.position);
  }
}

TEST(LinexExports, NullPointersGiveZero) {
  EXPECT_EQ(LinexInc(nullptr, "a"), 0);
  EXPECT_EQ(LinexInc("a", nullptr), 0);
  EXPECT_EQ(LinexInc(nullptr, nullptr), 0);
  EXPECT_EQ(LinexHeadinc(nullptr, "a"), 0);
  EXPECT_EQ(LinexHeadinc("a", nullptr), 0);
  EXPECT_EQ(LinexHeadinc("", nullptr), 0);
}

struct SpanRow {
  int32_t flags;
  std::string text;
  std::string term;
  int32_t position;
  long begin;  // offsets into the text
  long end;
};

TEST(FindLiteral, RecordsTheSpan) {
  const SpanRow rows[] = {
      // 'abc' against full-width ＡＢＣ: the match ends six bytes after its begin.
      {CF_TONARROW | CF_TOLOWER, "x\x82\x60\x82\x61\x82\x62", "abc", 2, 1, 7},
      {CF_TONARROW, "xxABCy", "\x82\x60\x82\x61\x82\x62", 3, 2, 5},
      {0, "x\x82\xa0y", "\x82\xa0", 2, 1, 3},  // one character: one character long
      {CF_TOWIDE, "xa", "a", 2, 1, 2},
      {CF_TOWIDE, "x\x82\x81", "a", 2, 1, 3},
      // No match: found 0, begin at the last character tried, end at the start.
      {0, "ab\x82\xa0", "z", 0, 2, 0},
      {CF_TOLOWER, "ab\x82\xa0", "z", 0, 2, 0},
      {0, "abc\x82", "z", 0, 3, 0},
      {0, "ab", "", 0, 1, 0},
  };
  for (const SpanRow& row : rows) {
    SCOPED_TRACE(row.text + " / " + row.term);
    ExportFlagsScope flags(row.flags);
    TextMatcher matcher(g_exports.searcher.patternState(), vorlex::testing::testNormalizer());
    EXPECT_EQ(matcher.findLiteral(row.text.c_str(), row.term.c_str()), row.position);
    EXPECT_EQ(matcher.span.found, row.position != 0 ? 1 : 0);
    EXPECT_EQ(matcher.span.begin - row.text.c_str(), row.begin);
    EXPECT_EQ(matcher.span.end - row.text.c_str(), row.end);
    MatchSpan expected;
    reference::findLiteral(row.text.c_str(), row.term.c_str(), expected);
    EXPECT_EQ(expected.begin - row.text.c_str(), row.begin);
    EXPECT_EQ(expected.end - row.text.c_str(), row.end);
  }
}

TEST(FindLiteral, EmptyOrMissingTextLeavesTheSpanAtTheText) {
  TextMatcher matcher(g_exports.searcher.patternState(), vorlex::testing::testNormalizer());
  const char* empty = "";
  EXPECT_EQ(matcher.findLiteral(empty, "a"), 0);
  EXPECT_EQ(matcher.span.begin, empty);
  EXPECT_EQ(matcher.span.end, empty);
  EXPECT_EQ(matcher.findLiteral(nullptr, "a"), 0);
  EXPECT_EQ(matcher.span.begin, nullptr);
  EXPECT_EQ(matcher.span.found, 0);
}

TEST(CompareAt, GivesTheMatchedLengthInTheTextsBytes) {
  ExportFlagsScope flags(CF_TONARROW | CF_TOLOWER);
  int length = 0;
  EXPECT_EQ(TextMatcher::compareAt("\x82\x60\x82\x61\x82\x62z", "abc", &length,
                                   vorlex::testing::testNormalizer()),
            1);
  EXPECT_EQ(length, 6);
  EXPECT_EQ(TextMatcher::compareAt("abcz", "\x82\x60\x82\x61\x82\x62", &length,
                                   vorlex::testing::testNormalizer()),
            1);
  EXPECT_EQ(length, 3);
  EXPECT_EQ(TextMatcher::compareAt("zabc", "abc", &length, vorlex::testing::testNormalizer()), 0);
  EXPECT_EQ(TextMatcher::compareAt("\x82\xa0", "\xb1", &length, vorlex::testing::testNormalizer()),
            1);  // あ against ｱ
  EXPECT_EQ(length, 2);
}

TEST(ExtractMatch, TheMatchedBytesOrNothing) {
  TextMatcher matcher(g_exports.searcher.patternState(), vorlex::testing::testNormalizer());
  char text[] = "abcd";
  ASSERT_EQ(matcher.findLiteral(text, "bc"), 2);
  TextBuf cut = matcher.extractMatch();
  ASSERT_TRUE(cut.hasBlock());
  EXPECT_EQ(std::string(cut.text), "bc");
  EXPECT_EQ(cut.length, 2);
  EXPECT_EQ(std::string(text), "abcd");

  EXPECT_EQ(matcher.findLiteral(text, "x"), 0);
  EXPECT_FALSE(matcher.extractMatch().hasBlock());

  matcher.span.found = 1;
  matcher.span.begin = matcher.span.end = text + 1;
  EXPECT_FALSE(matcher.extractMatch().hasBlock());
  matcher.span.end = text;  // begin after end
  EXPECT_FALSE(matcher.extractMatch().hasBlock());

  // A subject that cannot be written to is read as it is.
  static const char constant[] = "xyz";
  ASSERT_EQ(matcher.findLiteral(constant, "yz"), 2);
  EXPECT_EQ(std::string(matcher.extractMatch().text), "yz");
}

TEST(LongTexts, PositionsPast32767AreTrue) {
  const std::string ascii = std::string(40000, 'a') + "xyz";
  const std::string kana = repeated("\x82\xa0", 20000) + "xyz";
  for (int32_t flags : {0, CF_TOLOWER | CF_TONARROW}) {
    SCOPED_TRACE(flags);
    ExportFlagsScope scope(flags);
    EXPECT_EQ(LinexInc(ascii.c_str(), "xyz"), 40001);
    EXPECT_EQ(LinexInc(kana.c_str(), "xyz"), 40001);
    EXPECT_EQ(LinexInc(kana.c_str(), "xyzz"), 0);
    TextMatcher matcher(g_exports.searcher.patternState(), vorlex::testing::testNormalizer());
    EXPECT_EQ(matcher.findLiteral(kana.c_str(), "yz"), 40002);
    EXPECT_EQ(matcher.span.end, kana.c_str() + kana.size());
  }
}

TEST(LongTerms, TheWholeTermIsCompared) {
  const std::string term = std::string(8999, 'a') + "b";  // 9000 characters
  const std::string text = std::string(9500, 'a') + "b";
  for (int32_t flags : {0, CF_TOLOWER | CF_TONARROW}) {
    SCOPED_TRACE(flags);
    ExportFlagsScope scope(flags);
    EXPECT_EQ(LinexInc(text.c_str(), term.c_str()), 502);
    EXPECT_EQ(LinexHeadinc(text.c_str(), term.c_str()), 0);
    EXPECT_EQ(LinexHeadinc(text.c_str() + 501, term.c_str()), 1);
    EXPECT_EQ(LinexInc(std::string(9500, 'a').c_str(), term.c_str()), 0);
    // A text made of the term's first character only, many times the term's length.
    EXPECT_EQ(LinexInc(std::string(200000, 'a').c_str(), term.c_str()), 0);
  }
  // Full-width letters folded to the text's narrow ones.
  ExportFlagsScope scope(CF_TOLOWER | CF_TONARROW);
  const std::string wide = repeated("\x82\x60", 8999) + "\x82\x61";
  TextMatcher matcher(g_exports.searcher.patternState(), vorlex::testing::testNormalizer());
  EXPECT_EQ(matcher.findLiteral(text.c_str(), wide.c_str()), 502);
  EXPECT_EQ(matcher.span.end - matcher.span.begin, 9000);
}

TEST(LongTerms, ACountBeyond65536IsNotTakenModulo) {
  const std::string term = std::string(65536, 'a') + "b";  // 65537 characters
  const std::string text = "c" + term;
  EXPECT_EQ(LinexInc(text.c_str(), term.c_str()), 2);
  EXPECT_EQ(LinexInc(std::string(65538, 'a').c_str(), term.c_str()), 0);
}

TEST(WidenedTerms, MatchWhatTheirUnwidenedFormMatches) {
  ExportFlagsScope scope(CF_TOWIDE);
  std::string words = "abc\r\nxyz";
  TermList list;
  list.splitLines(words.data(), vorlex::testing::testNormalizer());
  const Normalizer& n = vorlex::testing::testNormalizer();
  const char* raw[] = {"abc", "xyz"};
  for (int i = 0; i < 2; ++i) {
    const LiteralTerm split(list.slots[i], n), unwidened(raw[i], n);
    for (const char* text : {"xxabc", "\x82\x81\x82\x82\x82\x83", "xxab", "abxyz", "xyabc"}) {
      SCOPED_TRACE(std::string(raw[i]) + " in " + text);
      MatchSpan a, b;
      EXPECT_EQ(split.find(text, a), unwidened.find(text, b));
      EXPECT_EQ(a.end, b.end);
    }
  }
  MatchSpan span;
  EXPECT_EQ(LiteralTerm(list.slots[0], n).find("xxab", span), 0);
}

}  // namespace
}  // namespace vorlex
