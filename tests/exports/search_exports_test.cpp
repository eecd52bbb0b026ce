// The search exports and every way each of them fails: xIncMult, LinexIncMult and
// FileLinexIncMult with missing files, empty and over-long words, appends, and an output
// file that is the input itself.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "exports/export_state.h"
#include "support/export_modes.h"
#include "support/search_fixture.h"
#include "vorlex32.h"

namespace vorlex::test {
namespace {

class SearchExports : public ExportSearchTest {};

// One byte more than the longest word list the searches accept, which is 32766 bytes.
const std::string kTooLong(32767, 'a');

// The return value separates failure from an empty result: null for a file that cannot be opened
// or for unusable words, and the result buffer holding "" when the search ran without a hit.
TEST_F(SearchExports, XIncMultFailures) {
  const std::string file = folder_.write("in.txt", "abc\r\nxyz\r\nabd\r\n");
  const std::string empty = folder_.write("empty.txt", "");
  EXPECT_EQ(xIncMult(folder_.path("missing.txt").c_str(), "abc"), nullptr);
  EXPECT_EQ(xIncMult(nullptr, "abc"), nullptr);
  EXPECT_EQ(xIncMult("", "abc"), nullptr);
  EXPECT_EQ(xIncMult(folder_.path("").c_str(), "abc"), nullptr);  // a folder
  for (const char* words : {static_cast<const char*>(nullptr), "", kTooLong.c_str()}) {
    // The mark makes the check below meaningful: the buffer's first byte can be zero afterwards
    // only if the failing call cleared it.
    g_exports.resultBuffer[0] = 'x';
    EXPECT_EQ(xIncMult(file.c_str(), words), nullptr);
    EXPECT_EQ(g_exports.resultBuffer[0], 0);
  }
  const char* none = xIncMult(file.c_str(), "qqq");
  ASSERT_EQ(none, g_exports.resultBuffer);
  EXPECT_STREQ(none, "");
  const char* fromEmpty = xIncMult(empty.c_str(), "abc");
  ASSERT_EQ(fromEmpty, g_exports.resultBuffer);
  EXPECT_STREQ(fromEmpty, "");
}

// The number is that of the input line, right-aligned in five columns and followed by a space, so
// the second hit shows 3. A line is returned whole even when the term sits inside it, as in
// "zabd".
TEST_F(SearchExports, XIncMultReturnsNumberedLinesWithTheirLineEnds) {
  const std::string file = folder_.write("in.txt", "abc\r\nxyz\r\nzabd\r\n");
  LineMode(1);
  EXPECT_STREQ(xIncMult(file.c_str(), "ab"), "    1 abc\r\n    3 zabd\r\n");
  LineMode(0);
  // Line ends separate the terms, and a line matching either one is a hit. Hits come out in file
  // order: "abc" precedes "xyz" although the word list names them the other way round.
  EXPECT_STREQ(xIncMult(file.c_str(), "xyz\r\nabc"), "abc\r\nxyz\r\n");
}

TEST_F(SearchExports, XIncMultCutsItsTextAtTheResultBuffer) {
  std::string input;
  for (int i = 0; i < 1000; ++i) input += std::string(49, 'x') + "\n";
  const std::string file = folder_.write("in.txt", input);
  const char* result = xIncMult(file.c_str(), "x");
  ASSERT_EQ(result, g_exports.resultBuffer);
  EXPECT_EQ(std::strlen(result), 32766u);
  EXPECT_EQ(std::string(result, 32766), input.substr(0, 32766));
}

// Flag 0x08 ignores case, so "abc" finds "ABC", yet the line comes back with its own letters. The
// mode words are read only after the search, to show that it left them as they were set.
TEST_F(SearchExports, XIncMultLeavesTheModeWordsAlone) {
  const std::string file = folder_.write("in.txt", "ABC\n");
  xSet(0x08);
  OutputMode(0);
  EXPECT_STREQ(xIncMult(file.c_str(), "abc"), "ABC\n");
  EXPECT_EQ(xReSet(0), 0x08);
  EXPECT_EQ(OutputMode(0), 0);
}

// The expected value is a position in bytes counted from 1, with 0 for no match or unusable
// arguments.
struct LineCase {
  const char* name;
  const char* line;
  const char* words;
  int32_t expected;
};

// The order of the list decides, not the order in the line: in "def abc" the second term starts at
// byte 1, but the first term's position 5 is returned. Two double-byte characters take four bytes,
// so the "abc" after them is also at 5.
TEST_F(SearchExports, LinexIncMultGivesTheFirstTermInListOrder) {
  // The double-byte line is written as two literals because a hex escape would otherwise swallow
  // the letters "abc". In the row with the blank term, " " trims to nothing and ends the list, so
  // "def" is never looked for.
  const LineCase cases[] = {
      {"only the second term occurs", "xxdef", "abc\r\ndef", 3},
      {"both occur: the first term's position", "def abc", "abc\r\ndef", 5},
      {"double-byte text before the match",
       "\x82\xa0\x82\xa2"
       "abc",
       "abc", 5},
      {"no term occurs", "xyz", "abc\ndef", 0},
      {"empty words", "abc", "", 0},
      {"null words", "abc", nullptr, 0},
      {"words too long", "aaa", kTooLong.c_str(), 0},
      {"null line", nullptr, "abc", 0},
      {"empty line", "", "abc", 0},
      {"an empty term ends the list", "def", "abc\r\n \r\ndef", 0},
      {"a quote and blanks after the term are trimmed", "xabc", "abc\" ", 2},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LinexIncMult(c.line, c.words), c.expected);
  }
}

// The cases show the order of the steps: the input is opened first, then the output, and only then
// are the words checked. A missing input therefore leaves no output file, while bad words leave an
// empty one.
TEST_F(SearchExports, FileLinexIncMultFailures) {
  const std::string in = folder_.write("in.txt", "abc\nxyz\nabd\n");
  const std::string out = folder_.path("out.txt");
  // Missing input: nothing is created.
  EXPECT_EQ(FileLinexIncMult(folder_.path("missing.txt").c_str(), out.c_str(), "ab"), 0);
  EXPECT_FALSE(fileExists(out));
  EXPECT_EQ(FileLinexIncMult(nullptr, out.c_str(), "ab"), 0);
  EXPECT_FALSE(fileExists(out));
  // An output that cannot be opened.
  EXPECT_EQ(FileLinexIncMult(in.c_str(), folder_.path("no/such/folder/out.txt").c_str(), "ab"), 0);
  EXPECT_EQ(FileLinexIncMult(in.c_str(), nullptr, "ab"), 0);
  EXPECT_EQ(FileLinexIncMult(in.c_str(), folder_.path("").c_str(), "ab"), 0);
  // Empty or over-long words: the output is created, or left as it was.
  for (const char* words : {static_cast<const char*>(nullptr), "", kTooLong.c_str()}) {
    EXPECT_EQ(FileLinexIncMult(in.c_str(), out.c_str(), words), 0);
    EXPECT_TRUE(fileExists(out));
    EXPECT_EQ(readFile(out), "");
  }
  // Known content replaces the empty file, so that the next two calls can show that neither bad
  // words nor a search without hits truncates it.
  folder_.write("out.txt", "kept\n");
  EXPECT_EQ(FileLinexIncMult(in.c_str(), out.c_str(), ""), 0);
  EXPECT_EQ(readFile(out), "kept\n");
  // No line matches.
  EXPECT_EQ(FileLinexIncMult(in.c_str(), out.c_str(), "qqq"), 0);
  EXPECT_EQ(readFile(out), "kept\n");
}

#ifndef _WIN32
// /dev/full refuses every flush: the search ends at its first hit.
TEST_F(SearchExports, FileLinexIncMultIntoAFullDeviceStopsAtTheFirstHit) {
  std::string lines;
  for (int i = 1; i <= 1000; ++i) lines += "hit " + std::to_string(i) + "\n";
  const std::string in = folder_.write("in.txt", lines);
  // All 1000 lines match, so any result above 1 would mean that the search went on after the
  // failed write. The hit whose write failed is still counted.
  EXPECT_EQ(FileLinexIncMult(in.c_str(), "/dev/full", "hit"), 1);
}
#endif

// The result counts the hits of one call, not the lines gathered in the file. The last input line
// has no line end and is written with a plain "\n", which keeps the next call's output on a line
// of its own.
TEST_F(SearchExports, FileLinexIncMultAppendsCallAfterCall) {
  const std::string in = folder_.write("in.txt", "abc\r\nxyz\r\nabd");
  const std::string out = folder_.path("out.txt");
  EXPECT_EQ(FileLinexIncMult(in.c_str(), out.c_str(), "ab"), 2);
  LineMode(1);
  EXPECT_EQ(FileLinexIncMult(in.c_str(), out.c_str(), "xyz\nabd"), 2);
  EXPECT_EQ(readFile(out), "abc\r\nabd\n    2 xyz\r\n    3 abd\n");
}

// The appended hits contain "ab" themselves. The count of 2 shows that the search does not go on
// to read its own output.
TEST_F(SearchExports, FileLinexIncMultIntoTheFileItReads) {
  const std::string file = folder_.write("both.txt", "abc\nxyz\nabd\n");
  EXPECT_EQ(FileLinexIncMult(file.c_str(), file.c_str(), "ab"), 2);
  EXPECT_EQ(readFile(file), "abc\nxyz\nabd\nabc\nabd\n");
}

// Every seventh line from 0 to 19999 carries the word, which gives 19999 / 7 + 1 = 2858 hits.
// Together they exceed 32766 bytes, so the result buffer's limit does not apply to file output.
TEST_F(SearchExports, FileLinexIncMultWritesTheLinesOfLongInputs) {
  std::string input, expected;
  for (int i = 0; i < 20000; ++i) {
    const std::string line = "line " + std::to_string(i) + (i % 7 == 0 ? " \x8c\x9f\x8d\xf5" : "");
    input += line + "\n";
    if (i % 7 == 0) expected += line + "\n";
  }
  const std::string in = folder_.write("in.txt", input);
  const std::string out = folder_.path("out.txt");
  EXPECT_EQ(FileLinexIncMult(in.c_str(), out.c_str(), "\x8c\x9f\x8d\xf5"), 2858);
  EXPECT_EQ(readFile(out), expected);
}

// The mode word's 0x100 is the search dialog's dialect bit: the exports' searches never
// take it for the composing width fold, and CF_TONARROW keeps its one-code-at-a-time
// meaning (ﾃﾞｰﾀ is not データ; バス finds ﾊｽ).
TEST_F(SearchExports, TheDialogsDialectBitFoldsNothing) {
  const std::string file = folder_.write("in.txt", "\xC3\xDE\xB0\xC0\x0A\xCA\xBD\x0A");
  const std::string output = folder_.path("out.txt");
  // 0x20 alone is the baseline, and adding 0x100 or 0x300 must give the same results. Narrowing
  // turns one code into one code and drops the voicing mark: バス becomes ﾊｽ and matches, but データ
  // becomes ﾃｰﾀ, which the separate mark in the file's ﾃﾞｰﾀ keeps from matching.
  for (int32_t flags : {0x20, 0x120, 0x320}) {
    SCOPED_TRACE("flags " + std::to_string(flags));
    xSet(flags);
    EXPECT_STREQ(xIncMult(file.c_str(), "\x83\x66\x81\x5B\x83\x5E"), "");
    EXPECT_STREQ(xIncMult(file.c_str(), "\x83\x6F\x83\x58"), "\xCA\xBD\x0A");
    EXPECT_EQ(FileLinexIncMult(file.c_str(), output.c_str(), "\x83\x66\x81\x5B\x83\x5E"), 0);
    EXPECT_EQ(LinexIncMult("\xC3\xDE\xB0\xC0", "\x83\x66\x81\x5B\x83\x5E"), 0);
  }
  // The flags stay in force from call to call, so they are cleared once the loop is done.
  xSet(0);
}

}  // namespace
}  // namespace vorlex::test
