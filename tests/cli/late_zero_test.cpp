// A zero byte far into a file the command searches where it is mapped: the lines before
// the line that holds it are text and printed, and from that line on the file is binary
// (a selected line there is noted, not printed). The search's needle probe looks for zero
// bytes on its way, so the zero is placed where that look has its edges: in the lines it
// passes over, in the matching line it stops at (before and after the term), in the
// line just before and just after one, and a few bytes into a line (where the probe's
// first loads do not reach).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/cli_fixture.h"

namespace vorlex::test {
namespace {

constexpr int kLines = 60000;     // some 1.6 MiB: mapped, not read
constexpr int kEveryMatch = 997;  // the lines that hold the term

std::string lineText(int i) {
  return i % kEveryMatch == 0 ? "row " + std::to_string(i) + " harbour, the needle here"
                              : "row " + std::to_string(i) + " of the harbour";
}

struct Placement {
  const char* what;
  int line;      // the line that holds the zero byte
  int atColumn;  // where in it (from its start; -1: its last byte before the line feed)
};

TEST(LateZero, LinesBeforeTheZeroArePrintedAndTheRestIsBinary) {
  const std::vector<Placement> placements = {
      {"in lines passed over", 30500, 5},
      {"in a matching line, before the term", 30 * kEveryMatch, 4},
      {"in a matching line, after the term", 30 * kEveryMatch, -1},
      {"in the line before a matching one", 30 * kEveryMatch - 1, 3},
      {"in the line after a matching one", 30 * kEveryMatch + 1, 0},
      {"at the start of a stretch passed over", 30 * kEveryMatch + 1, 1},
      {"past the last matching line", kLines - 3, 2},
  };
  TempFolder temp;
  for (const Placement& p : placements) {
    SCOPED_TRACE(p.what);
    std::string text, expected;
    bool noted = false;
    for (int i = 0; i < kLines; ++i) {
      std::string line = lineText(i);
      if (i == p.line) {
        line[p.atColumn < 0 ? line.size() - 1 : static_cast<std::size_t>(p.atColumn)] = '\0';
      }
      const bool matches = line.find("the needle") != std::string::npos;
      if (matches && i < p.line) expected += line + "\n";
      noted = noted || (matches && i >= p.line);
      text += line + "\n";
    }
    const std::string path = temp.write("late.txt", text);
    // The term's rarest bytes lie four bytes in: the probe's first loads begin there.
    const CommandResult r = runCommand({"the needle", path});
    EXPECT_EQ(r.out, expected);
    EXPECT_EQ(r.err, noted ? "vorlex: " + path + ": binary file matches\n" : "");
    EXPECT_EQ(r.status, 0);
  }
}

}  // namespace
}  // namespace vorlex::test
