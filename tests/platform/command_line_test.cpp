// Splitting of a command line by the Windows rules, against how Windows itself split each
// line (recorded with CommandLineToArgvW under Wine, code page 932). POSIX only: Windows
// hands the line to the started program as it is.
#ifndef _WIN32
#include "platform/posix_command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each row pairs a raw command line with the argument list it must give, program name first. The
// first test sends the rows through splitCommandLine with a table of code page 932 lead bytes,
// indexed by byte value. The other tests call it with their own lines: text without a table, a
// lead byte that has no trail byte, and a null or empty line.
struct SplitCase {
  const char* line;
  std::vector<std::string> args;
};

// The program name follows simpler rules than the arguments: a backslash escapes nothing in it,
// and its closing quote ends it, so "a"b gives a and b. In arguments a doubled quote inside quotes
// writes one quote and ends the quoting: in "a b""c d" e the space after c splits, and the quote
// after d opens a new quoted part that runs to the end.
const SplitCase kSplitCases[] = {
    {"prog a b", {"prog", "a", "b"}},
    {"prog  a\tb ", {"prog", "a", "b"}},
    {"prog \"a b\" c", {"prog", "a b", "c"}},
    {"prog a\"b c\"d", {"prog", "ab cd"}},
    {"prog \\\"a", {"prog", "\"a"}},
    {"prog \\\\\"a b\"", {"prog", "\\a b"}},
    {"prog \\\\\\\"a", {"prog", "\\\"a"}},
    {"prog a\\\\b", {"prog", "a\\\\b"}},
    {"prog a\\b\\", {"prog", "a\\b\\"}},
    {"prog \"a\"\"b\"", {"prog", "a\"b"}},
    {"prog \"\"\"a\"\"\"", {"prog", "\"a\""}},
    {"prog \"\"", {"prog", ""}},
    {"prog \"\" \"\"", {"prog", "", ""}},
    {"prog \"a", {"prog", "a"}},
    {"\"C:\\Program Files\\x\" y", {"C:\\Program Files\\x", "y"}},
    {"\"a\"b c", {"a", "b", "c"}},
    {"a\\\"b c", {"a\\\"b", "c"}},
    {" prog", {"", "prog"}},
    {"prog ", {"prog"}},
    {"prog \"a\"\" b\"", {"prog", "a\"", "b"}},
    {"prog a\\\\\\\\\"b c\"", {"prog", "a\\\\b c"}},
    {"prog \"a\\\"b\"", {"prog", "a\"b"}},
    {"prog \"\"\"\"", {"prog", "\""}},
    {"prog \"\"\"\"\"", {"prog", "\""}},
    {"prog a\"\"b", {"prog", "ab"}},
    {"prog a\"\"\"b", {"prog", "a\"b"}},
    {"\"a b", {"a b"}},
    {"a\"b c\" d", {"a\"b", "c d"}},
    {"\t prog x", {"", "prog", "x"}},
    {"prog \"\x95"
     "\\\" x",
     {"prog",
      "\x95"
      "\\",
      "x"}},
    {"prog \x95"
     "\\\" x\"",
     {"prog",
      "\x95"
      "\\ x"}},
    {"prog \"a\"\"\"b c\"", {"prog", "a\"b c"}},
    {"prog \"\\\\\"", {"prog", "\\"}},
    {"prog \\\\\\\\", {"prog", "\\\\\\\\"}},
    {"prog \"a\"b\" c\"", {"prog", "ab c"}},
    {"\"\" a", {"", "a"}},
    {"\"\"", {""}},
    {"prog \"a b\"\"c d\" e", {"prog", "a b\"c", "d e"}},
};

const bool* leadBytes932() {
  // Static, so the returned pointer stays valid after the call; refilling on each call writes the
  // same values again.
  static bool lead[256] = {};
  for (int b = 0x81; b <= 0x9F; ++b) lead[b] = true;
  // The gap between the two ranges, 0xA0 to 0xDF, stays false: half-width kana are single bytes.
  for (int b = 0xE0; b <= 0xFC; ++b) lead[b] = true;
  return lead;
}

}  // namespace

TEST(CommandLine, SplitsAsWindowsDoes) {
  for (const SplitCase& c : kSplitCases) {
    EXPECT_EQ(vorlex::platform::splitCommandLine(c.line, leadBytes932()), c.args)
        << "line [" << c.line << "]";
  }
}

// Without a double-byte code page the byte 0x5C is a backslash wherever it stands.
TEST(CommandLine, SingleByteTextHasNoTrailBytes) {
  // The backslash escapes the quote here, so no quoted part opens and the space splits off x. With
  // the 932 table, 0x95 0x5C would be one character and the quote would open one.
  const std::vector<std::string> expected{"prog", "\x95\"", "x"};
  EXPECT_EQ(vorlex::platform::splitCommandLine("prog \x95\\\" x", nullptr), expected);
}

TEST(CommandLine, ALeadByteAtTheEndOrBeforeAQuoteStandsAlone) {
  const std::vector<std::string> atEnd{"prog", "a\x95"};
  EXPECT_EQ(vorlex::platform::splitCommandLine("prog a\x95", leadBytes932()), atEnd);
  // The quote is not swallowed as a trail byte. It opens a quoted part, which keeps the space
  // before b in the same argument.
  const std::vector<std::string> beforeQuote{"prog", "\x95 b"};
  EXPECT_EQ(vorlex::platform::splitCommandLine("prog \x95\" b\"", leadBytes932()), beforeQuote);
}

TEST(CommandLine, NullOrEmptyLineGivesAnEmptyProgramName) {
  // A list of one empty string, not an empty list, so the program name can be read at index 0 even
  // then.
  const std::vector<std::string> empty{""};
  EXPECT_EQ(vorlex::platform::splitCommandLine(nullptr, nullptr), empty);
  EXPECT_EQ(vorlex::platform::splitCommandLine("", nullptr), empty);
}
#endif
