// The pattern dialect of the line search: cut-out and whole-line output, the '^' anchor,
// empty matches, several terms, and what line numbers do to each form.
#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"
#include "search/search_run.h"
#include "support/test_modes.h"
#include "support/test_search.h"
#include "text/textbuf.h"

namespace vorlex::test {
namespace {

struct PatternCase {
  const char* name;
  std::string input;
  std::string words;
  int32_t logicalLines;
  int32_t lineNumbers;
  std::string expected;
};

class PatternSearch : public SearchTest {};

TEST_F(PatternSearch, WritesCutOutsOrWholeLines) {
  const PatternCase cases[] = {
      {"three matches cut out", "a1b a2b a3b\n", "a.b", 0, 0, "a1b\r\na2b\r\na3b\r\n"},
      {"the same line once as a whole", "a1b a2b a3b\n", "a.b", 1, 0, "a1b a2b a3b\n"},
      {"cut-out hits carry no number", "x\na1b a2b\n", "a.b", 0, 1, "a1b\r\na2b\r\n"},
      {"whole lines carry their number", "x\na1b a2b\n", "a.b", 1, 1, "    2 a1b a2b\n"},
      {"CR LF lines as a whole", "a1b\r\n", "a.b", 1, 0, "a1b\r\n"},
      {"anchored at the start", "abc abc\n", "^abc", 0, 0, "abc\r\n"},
      {"anchored, not at the start", "xabc abc\n", "^abc", 0, 0, ""},
      {"anchored, whole line", "abc abc\nxabc\n", "^abc", 1, 0, "abc abc\n"},
      {"anchored after an anchored hit and an empty line", "abc\n\nabc\n", "^abc", 0, 0,
       "abc\r\nabc\r\n"},
      {"an empty match writes nothing and stops", "xabcabc\n", "@abc", 0, 0, ""},
      {"an empty match still makes the line a hit", "xabcabc\n", "@abc", 1, 0, "xabcabc\n"},
      {"parts in order", "abc 123 xyz\nxyz abc\n", "abc&xyz", 0, 0, "abc 123 xyz\r\n"},
      {"a zero-width last part ends the cut", "abc123xyz\n", "abc&@xyz", 0, 0, "abc123\r\n"},
      {"every term in cut-out mode", "ab cd ab\n", "ab\ncd", 0, 0, "ab\r\nab\r\ncd\r\n"},
      {"the first term with a hit as a whole", "ab cd\ncd\n", "cd\nab", 1, 0, "ab cd\ncd\n"},
      {"empty lines never hit", "\n\n", "^", 1, 0, ""},
      {"a term of only separators", "a&b\n", "&&", 1, 0, ""},
      {"a last line without LF", "x\nqq", "q", 0, 0, "q\r\nq\r\n"},
  };
  for (const PatternCase& c : cases) {
    SCOPED_TRACE(c.name);
    vorlex::testing::testModes().logicalLines = c.logicalLines;
    vorlex::testing::testModes().lineNumbers = c.lineNumbers;
    EXPECT_EQ(runPattern(folder_, c.input, c.words).output, c.expected);
  }
}

// The character a '*' repeats carries over from search to search. A search that passes
// over lines leaves it as reading every line would: the last line that is not empty as a
// text decides, also when a line of the input begins with a zero byte.
TEST_F(PatternSearch, PassingOverLinesLeavesTheRepeatedCharacterAsReading) {
  const std::string inputs[] = {
      "xay\n",     "xay\n\n\n",      std::string("xay\n\0b\n", 7),  std::string("xay\n\0b\n\n", 8),
      "q1\nxay\n", "xay\nq2 zz\n\n", std::string(5000, 'm') + "\n", std::string(4095, 'm') + "\n\n",
  };
  for (const std::string& input : inputs) {
    SCOPED_TRACE(input.substr(0, 20));
    uint16_t after[2];
    for (Scan scan : {Scan::PassOver, Scan::LineByLine}) {
      vorlex::testing::testSearcher().patternState().previousChar = MbChar(0x41);
      const std::string file = folder_.write("input.txt", input);
      InStream in(platform::openForReading(file.c_str()));
      StringOutStream out;
      vorlex::testing::searchUnderTestModes(in, out, "q", Dialect::Pattern, scan);
      after[scan == Scan::PassOver] =
          vorlex::testing::testSearcher().patternState().previousChar.code;
    }
    EXPECT_EQ(after[1], after[0]);
  }
}

}  // namespace
}  // namespace vorlex::test
