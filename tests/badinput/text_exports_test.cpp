// Bad input for the exports that take only texts and numbers: the mode words, the
// character queries and the literal line tests. Null pointers, empty texts, texts that
// end right before a guard page, lone lead bytes at the end, and texts of 4096, 32766,
// 32767 and more bytes; terms far beyond what a character sequence holds.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

#include "badinput/export_rows.h"
#include "badinput/guarded_text.h"
#include "chars/codepage.h"
#include "exports/export_state.h"
#include "support/mode_words_cleared.h"
#include "vorlex32.h"

using namespace vorlex;
using namespace vorlex::test;

namespace {

// Keeps the mode words of the process as they were before a test.
class BadInputText : public ::testing::Test {
 protected:
  void SetUp() override {
    // GTEST_SKIP in SetUp also keeps the test body from running. The byte strings below are
    // Shift_JIS, so under another code page 0x82 or 0xFC need not be a lead byte and the expected
    // codes and widths would not hold.
    if (mbCodePage() != 932) GTEST_SKIP() << "the rows hold for code page 932";
  }

 private:
  // A member, so it is built before SetUp and destroyed after the test body. The mode words are
  // therefore handled for a skipped or failed test too.
  ModeWordsCleared modes_;
};

TEST_F(BadInputText, ModeWordsTakeTheLow16BitsOfAnyValue) {
  // The order of the rows matters, because xSet, xReSet and xSetor work on one word and each row
  // expects what the row before left. From 0xFFFF (returned sign-extended as -1), clearing 0x8000
  // leaves 0x7FFF; 0x10000 has no low bits to add; -32768 is 0x8000 in the low 16 bits and fills
  // the word again; xReSet -1 then empties it.
  const std::vector<Row> rows = {
      {"xSet 0x12345", [] { return xSet(0x12345); }, 0x2345},
      {"xSet INT32_MIN (low bits 0)", [] { return xSet(INT32_MIN); }, 0},
      {"xSet INT32_MAX (low bits 0xFFFF)", [] { return xSet(INT32_MAX); }, -1},
      {"xReSet 0 keeps all bits", [] { return xReSet(0); }, -1},
      {"xReSet 0x7FFF8000 clears the sign-extended 0x8000", [] { return xReSet(0x7FFF8000); },
       0x7FFF},
      {"xSetor 0x10000 adds nothing", [] { return xSetor(0x10000); }, 0x7FFF},
      {"xSetor -32768", [] { return xSetor(-32768); }, -1},
      {"xReSet -1 clears everything", [] { return xReSet(-1); }, 0},
      {"OutputMode INT32_MIN", [] { return OutputMode(INT32_MIN); }, 0},
      {"OutputMode 0x18000", [] { return OutputMode(0x18000); }, -32768},
      {"LineMode -1", [] { return LineMode(-1); }, -1},
      {"LineMode 0x10000", [] { return LineMode(0x10000); }, 0},
  };
  expectRows(rows);
  // The rows check what the calls return, these two lines what they store. The last OutputMode
  // call got 0x18000, whose low half 0x8000 is -32768 as a signed 16-bit value, and the last
  // LineMode call got 0x10000, whose low half is 0.
  EXPECT_EQ(g_exports.modes.logicalLineMode, -32768);
  EXPECT_EQ(g_exports.modes.lineNumberMode, 0);
}

// The code is expected from sjis and xsjis, the width in bytes from isbytes and xisbytes, and the
// last number from jis, where 0 stands for a character without a JIS code. The text is a borrowed
// pointer, so its GuardedText has to outlive the case.
struct QueryCase {
  std::string what;
  const char* text;
  uint16_t code;
  int32_t width;
  uint32_t jis;
};

TEST_F(BadInputText, CharacterQueriesReadOnlyTheFirstCharacter) {
  // These are named locals because the cases keep only the raw pointers from get(); a temporary
  // would be gone before the loop reads the text.
  const GuardedText empty(""), a("A"), lead("\x82"), leadSpace("\x82 "), hiragana("\x82\xa0");
  const GuardedText lastLead("\xfc"), noLead("\xfd"), userArea("\xf0\x40");
  const GuardedText kanji4096(repeatedText(4096, "\x88\x9f"));
  const GuardedText ascii32766(repeatedText(32766, "A")), ascii32767(repeatedText(32767, "A"));
  const GuardedText odd32767(repeatedText(32767, "\x82\xa0"));  // ends in a lone lead byte
  // Null gives 0xFFFF, which keeps it apart from the 0 of an empty text, yet both have width 1. A
  // lead byte counts as a single-byte character unless a valid trail byte follows, and neither the
  // terminator nor a space is one. For 0x82A0 the JIS code is 0x2422: lead 0x82 with a trail from
  // 0x9F up gives row 0x24, and 0xA0 - 0x9F + 0x21 gives cell 0x22.
  const QueryCase cases[] = {
      {"null", nullptr, 0xFFFF, 1, 0},
      {"empty", empty.get(), 0, 1, 0},
      {"A", a.get(), 0x41, 1, 0},
      {"lone lead byte, then the terminator", lead.get(), 0x82, 1, 0},
      {"lone lead byte, then a space", leadSpace.get(), 0x82, 1, 0},
      {"hiragana a", hiragana.get(), 0x82A0, 2, 0x2422},
      {"lead byte 0xFC alone", lastLead.get(), 0xFC, 1, 0},
      {"0xFD, no lead byte", noLead.get(), 0xFD, 1, 0},
      {"user-defined area", userArea.get(), 0xF040, 2, 0},
      {"4096 bytes of kanji", kanji4096.get(), 0x889F, 2, 0x3021},
      {"32766 bytes", ascii32766.get(), 0x41, 1, 0},
      {"32767 bytes", ascii32767.get(), 0x41, 1, 0},
      {"32767 bytes ending in a lone lead", odd32767.get(), 0x82A0, 2, 0x2422},
  };
  // The plain queries and their x forms share one expected value here. The next test repeats the x
  // forms with mode flags set.
  for (const QueryCase& c : cases) {
    EXPECT_EQ(sjis(c.text), c.code) << c.what;
    EXPECT_EQ(isbytes(c.text), c.width) << c.what;
    EXPECT_EQ(jis(c.text), c.jis) << c.what;
    EXPECT_EQ(xsjis(c.text), c.code) << c.what;
    EXPECT_EQ(xisbytes(c.text), c.width) << c.what;
  }
}

TEST_F(BadInputText, NormalizedQueriesOfTextsNoFlagChanges) {
  const GuardedText empty(""), lead("\x82");
  // Each xSet replaces the whole word, so nothing has to be reset between rounds. The list has
  // single bits, combinations such as 0x28 (0x20 and 0x08 together), and -1, which sets all 16
  // bits.
  for (const int32_t flags : {0x01, 0x08, 0x10, 0x20, 0x28, 0x40, 0x7F, 0x37F, -1}) {
    xSet(flags);
    EXPECT_EQ(xsjis(nullptr), 0xFFFF) << flags;
    EXPECT_EQ(xisbytes(nullptr), 1) << flags;
    EXPECT_EQ(xsjis(empty.get()), 0) << flags;
    EXPECT_EQ(xisbytes(empty.get()), 1) << flags;
    EXPECT_EQ(xsjis(lead.get()), 0x82) << flags;
    EXPECT_EQ(xisbytes(lead.get()), 1) << flags;
  }
}

// The inc value is the position of the first match, counted in bytes from 1, with 0 for no match.
// The head value is 1 when the text begins with the term and 0 otherwise.
struct LineCase {
  std::string what;
  const char* text;
  const char* term;
  int32_t inc;   // LinexInc
  int32_t head;  // LinexHeadinc
};

TEST_F(BadInputText, LiteralLineTestsOnBadTexts) {
  const GuardedText empty(""), abc("abc"), xxabc("xxabc"), ab("ab"), leadEnd("ab\x82");
  const GuardedText lead("\x82"), bLead("b\x82"), aLead("a\x82"), aHiragana("a\x82\xa0");
  const GuardedText b("b"), abTerm("ab");
  // The first argument is the length of the whole text, closing part included. The 4096 bytes are
  // thus 4095 times "a" and one "b", and "ab" begins at position 4095.
  const GuardedText t4096(repeatedText(4096, "a", "b"));
  const GuardedText t32766(repeatedText(32766, "a", "b")), t32767(repeatedText(32767, "a", "b"));
  const GuardedText t70000(repeatedText(70000, "a", "b"));
  // The two closing bytes count in the 70000, so "b" stands at position 69999 and the lone lead
  // byte at 70000.
  const GuardedText t70000Lead(repeatedText(70000, "a", "b\x82"));
  // An empty term matches only an empty text, and only for LinexHeadinc. A lone lead byte is a
  // character of its own: it is found at position 3 of "ab\x82", but "a\x82" does not contain
  // "a\x82\xa0", whose second character is the full pair.
  const LineCase cases[] = {
      {"null text", nullptr, abc.get(), 0, 0},
      {"null term", abc.get(), nullptr, 0, 0},
      {"both null", nullptr, nullptr, 0, 0},
      {"empty text and term", empty.get(), empty.get(), 0, 1},
      {"empty term", abc.get(), empty.get(), 0, 0},
      {"empty text", empty.get(), abc.get(), 0, 0},
      {"guarded text and term", xxabc.get(), abc.get(), 3, 0},
      {"the text is the term", abc.get(), abc.get(), 1, 1},
      {"term longer than the text", ab.get(), abc.get(), 0, 0},
      {"lone lead byte at the end of the text", leadEnd.get(), lead.get(), 3, 0},
      {"term ending in a lone lead byte", leadEnd.get(), bLead.get(), 2, 0},
      {"lone lead byte against its pair", aLead.get(), aHiragana.get(), 0, 0},
      {"lone lead byte text and term", lead.get(), lead.get(), 1, 1},
      {"term ending in a lone lead byte at the start", aLead.get(), aLead.get(), 1, 1},
      {"4096 bytes, match at the end", t4096.get(), abTerm.get(), 4095, 0},
      {"32766 bytes, match at the last byte", t32766.get(), b.get(), 32766, 0},
      {"32767 bytes, match at the last byte", t32767.get(), b.get(), 32767, 0},
      {"70000 bytes, match at the last byte", t70000.get(), b.get(), 70000, 0},
      {"70000 bytes ending in a lone lead byte", t70000Lead.get(), bLead.get(), 69999, 0},
  };
  for (const LineCase& c : cases) {
    EXPECT_EQ(LinexInc(c.text, c.term), c.inc) << c.what;
    EXPECT_EQ(LinexHeadinc(c.text, c.term), c.head) << c.what;
  }
}

// Over-long terms have to be compared to their last character. If a term of 9000 characters were
// cut to a shorter one, it would wrongly be found in the text of 8999.
TEST_F(BadInputText, LiteralLineTestsWithOverLongTerms) {
  const GuardedText a9000(repeatedText(9000, "a")), a8999(repeatedText(8999, "a"));
  const GuardedText a40000(repeatedText(40000, "a")), a39999(repeatedText(39999, "a"));
  // The length is given in bytes, so 18000 bytes are 9000 double-byte characters, and the 17998
  // bytes below are 8999.
  const GuardedText wide9000(repeatedText(18000, "\x82\xa0"));
  // The single byte in front puts every pair at an odd offset, and the match is expected at byte
  // position 2.
  const GuardedText xWide9000("x" + repeatedText(18000, "\x82\xa0"));
  const GuardedText xWide8999("x" + repeatedText(17998, "\x82\xa0"));
  const LineCase cases[] = {
      {"9000 characters in themselves", a9000.get(), a9000.get(), 1, 1},
      {"9000 characters in 8999", a8999.get(), a9000.get(), 0, 0},
      {"8999 characters in 9000", a9000.get(), a8999.get(), 1, 1},
      {"40000 bytes in themselves", a40000.get(), a40000.get(), 1, 1},
      {"40000 bytes in 39999", a39999.get(), a40000.get(), 0, 0},
      {"9000 double-byte characters after one byte", xWide9000.get(), wide9000.get(), 2, 0},
      {"9000 double-byte characters in 8999", xWide8999.get(), wide9000.get(), 0, 0},
  };
  for (const LineCase& c : cases) {
    EXPECT_EQ(LinexInc(c.text, c.term), c.inc) << c.what;
    EXPECT_EQ(LinexHeadinc(c.text, c.term), c.head) << c.what;
  }
}

// The guard is real: the byte after the terminator cannot be read.
#ifdef _WIN32
TEST(GuardedText, ThePageAfterTheTerminatorHasNoAccess) {
  // Index 3 is the terminator and the last readable byte; guard() points at the byte after it.
  const GuardedText text("abc");
  EXPECT_EQ(text.get()[3], 0);
  MEMORY_BASIC_INFORMATION info;
  // VirtualQuery reports the protection of the page without reading from it, so no fault is needed
  // for the proof. This is an ASSERT because info is filled only when the call succeeds.
  ASSERT_NE(VirtualQuery(text.guard(), &info, sizeof info), 0u);
  EXPECT_EQ(info.Protect, static_cast<DWORD>(PAGE_NOACCESS));
}
#else
TEST(GuardedTextDeathTest, AReadPastTheTerminatorFaults) {
  // The threadsafe style starts the test program afresh for the child process instead of going on
  // from a bare fork, which is unreliable once other threads exist.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const GuardedText text("abc");
  EXPECT_EQ(text.get()[3], 0);
  EXPECT_DEATH(
      {
        volatile char c = *text.guard();
        (void)c;
      },
      "");
}
#endif

}  // namespace
