// The literal dialect of the line search on the inputs that matter: line ends, the last
// line without a line feed, the 4095-byte cut, line numbers, several terms.
#include <gtest/gtest.h>

#include <string>

#include "search/search_run.h"

namespace vorlex::test {
namespace {

// One row of the table. The words field holds the search terms one per line, expected is the
// entire output compared byte for byte, and count is the number of lines written.
struct LiteralCase {
  const char* name;
  std::string input;
  std::string words;
  int32_t lineNumbers;
  std::string expected;
  int32_t count;
};

std::string repeat(const std::string& s, std::size_t n) {
  std::string r;
  for (std::size_t i = 0; i < n; ++i) r += s;
  return r;
}

// "    3 " and the like: the line number as the search writes it before a line.
std::string prefix(int line) {
  // Pads to five places: 7 gives four spaces, the digit and a space. The size test comes before
  // the subtraction because size_t is unsigned, so 5 - 6 would wrap to a huge count for a
  // six-digit number.
  std::string digits = std::to_string(line);
  return std::string(digits.size() < 5 ? 5 - digits.size() : 0, ' ') + digits + " ";
}

class LiteralSearch : public SearchTest {};

TEST_F(LiteralSearch, WritesEachMatchingLineOnce) {
  const std::string x4095(4095, 'x');
  // A 10000-byte line read as pieces of 4095, 4095 and 1810 bytes; "QQRR" spans the
  // first cut, "RR" begins the second piece.
  const std::string longLine = std::string(4093, 'a') + "QQRR" + std::string(10000 - 4097, 'b');
  // The offsets are multiples of the 4095-byte cut. The first piece is 4093 a's and "QQ", this one
  // is "RR" and 4093 b's, and the last is 1810 b's, so a term of twenty b's hits pieces 2 and 3
  // only.
  const std::string piece2 = longLine.substr(4095, 4095);
  const std::string piece3 = longLine.substr(8190);
  // The row with a zero byte gives its length, 9, because a string built from the bare literal
  // would stop at that zero. In the last row the bytes of "ab" do occur, but 0x61 is there the
  // second byte of the character 82 61, so a match would begin inside it.
  const LiteralCase cases[] = {
      {"CR LF line ends stay", "abc\r\nxyz\r\nabd\r\n", "ab", 0, "abc\r\nabd\r\n", 2},
      {"a last line without LF is searched", "x\nabc", "abc", 0, "abc\n", 1},
      {"a last CR without LF stays", "x\nabc\r", "abc", 0, "abc\r\n", 1},
      {"line numbers are five wide", repeat("-\n", 6) + "hit\n", "hit", 1, prefix(7) + "hit\n", 1},
      {"line numbers off", repeat("-\n", 6) + "hit\n", "hit", 0, "hit\n", 1},
      {"a 4095-byte line and its LF give two lines", x4095 + "\nabc\n", "abc", 1,
       prefix(3) + "abc\n", 1},
      {"the cut piece is a line of its own", x4095 + "\nabc\n", "x", 1, prefix(1) + x4095 + "\n",
       1},
      {"a 4094-byte line is one line", std::string(4094, 'x') + "\nabc\n", "abc", 1,
       prefix(2) + "abc\n", 1},
      {"a term across the cut is not found", longLine + "\n", "QQRR", 1, "", 0},
      {"each piece has its number", longLine + "\nlast\n", "RR\nlast", 1,
       prefix(2) + piece2 + "\n" + prefix(4) + "last\n", 2},
      {"the last piece", longLine + "\n", std::string(20, 'b'), 1,
       prefix(2) + piece2 + "\n" + prefix(3) + piece3 + "\n", 2},
      {"a line with two terms is written once", "abc def\nzzz\n", "def\nabc", 0, "abc def\n", 1},
      {"empty lines never hit", "\n\nabc\n\n", "a\n\n", 1, prefix(3) + "abc\n", 1},
      {"an empty term ends the list", "abc\ndef\n", "abc\r\n   \r\ndef", 0, "abc\n", 1},
      {"a zero byte ends the line as the search sees it", std::string("ab\0cd\ncd\n", 9), "cd", 1,
       prefix(2) + "cd\n", 1},
      {"an empty input", "", "a", 1, "", 0},
      {"double-byte text", "\x82\xa0\x82\xa2\x8c\x9f\x8d\xf5\n\x8c\x9f\n", "\x8c\x9f\x8d\xf5", 1,
       prefix(1) + "\x82\xa0\x82\xa2\x8c\x9f\x8d\xf5\n", 1},
      {"never inside a double-byte character", "\x82\x61\x62\n", "ab", 0, "", 0},
  };
  for (const LiteralCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The mode is shared state that the run reads, so it has to be set for each row before the
    // search.
    vorlex::testing::testModes().lineNumbers = c.lineNumbers;
    const EngineRun r = runLiteral(folder_, c.input, c.words);
    EXPECT_EQ(r.output, c.expected);
    EXPECT_EQ(r.count, c.count);
  }
}

TEST_F(LiteralSearch, SixDigitLineNumbersAreWrittenInFull) {
  vorlex::testing::testModes().lineNumbers = 1;
  // The first hit follows 123455 lines and the second another 10, giving 123456 and 123467. The
  // input ends without a line feed, yet the output has one.
  const std::string input = repeat("-\n", 123455) + "hit\n" + repeat("-\n", 10) + "hit";
  const EngineRun r = runLiteral(folder_, input, "hit");
  EXPECT_EQ(r.output, "123456 hit\n123467 hit\n");
  EXPECT_EQ(r.lines, 123467);
}

TEST_F(LiteralSearch, WholeLinesWhateverTheOutputMode) {
  vorlex::testing::testModes().lineNumbers = 1;
  // The output is the full line in both modes, not just the matched "abc".
  for (int32_t logical : {0, 1}) {
    vorlex::testing::testModes().logicalLines = logical;
    EXPECT_EQ(runLiteral(folder_, "one abc two\n", "abc").output, prefix(1) + "one abc two\n");
  }
}

TEST_F(LiteralSearch, AllSixtyTermsAreTriedAndNoMore) {
  std::string words, input;
  // The numbers run from 100 to 160, all of three digits, so no term is the beginning of another
  // and each line can be hit by its own term only. The sixtieth is term159; term160 is one too
  // many.
  for (int i = 0; i < 61; ++i) {
    const std::string term = "term" + std::to_string(100 + i);
    words += term + "\r\n";
    input += "line with " + term + "\n";
  }
  const EngineRun r = runLiteral(folder_, input, words);
  EXPECT_EQ(r.count, 60);
  EXPECT_NE(r.output.find("term159\n"), std::string::npos);
  EXPECT_EQ(r.output.find("term160"), std::string::npos);
}

TEST_F(LiteralSearch, FoldingFlagsFindOtherForms) {
  vorlex::testing::testModes().compareFlags = 0x08 | 0x20;            // CF_TOLOWER | CF_TONARROW
  // The folds apply to the comparison only: lines come out in their original spelling, and either
  // width of the term finds both.
  const std::string input = "x\x82\x60\x82\x61\x82\x62\nABC\nabd\n";  // xＡＢＣ
  EXPECT_EQ(runLiteral(folder_, input, "abc").output, "x\x82\x60\x82\x61\x82\x62\nABC\n");
  EXPECT_EQ(runLiteral(folder_, input, "\x82\x81\x82\x82\x82\x83").output,  // ａｂｃ
            "x\x82\x60\x82\x61\x82\x62\nABC\n");
}

TEST_F(LiteralSearch, CountsEveryLineRead) {
  // No line matches, so the total depends on reading alone. The 5000 c's count twice, as pieces of
  // 4095 and 905 bytes.
  const EngineRun r = runLiteral(folder_, "a\n\nb\n" + std::string(5000, 'c') + "\nd", "zzz");
  EXPECT_EQ(r.lines, 6);  // a, empty, b, two pieces of c, d
}

}  // namespace
}  // namespace vorlex::test
