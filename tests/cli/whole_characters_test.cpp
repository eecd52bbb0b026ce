// The command on characters that CP932 lacks, in UTF-8 and UTF-16 files: each is one
// character to the pattern dialect's '.', classes and '*', terms may hold it, 〓 matches
// only 〓, and no printed match holds part of one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/cli_fixture.h"

namespace vorlex::test {
namespace {

const std::string kText =
    "𠮷野家\n"
    "絵😀字 絵😁字\n"
    "〓 geta\n"
    "😀😀😀x\n";

TEST(WholeCharacters, ThroughTheCommand) {
  TempFolder temp;
  const std::vector<std::pair<std::vector<std::string>, std::string>> searches = {
      {{"-o", "-K", ".野家"}, "𠮷野家\n"},
      {{"-o", "-K", "[^a]野"}, "𠮷野\n"},
      {{"-o", "-K", "絵.字"}, "絵😀字\n絵😁字\n"},
      {{"-o", "-K", "絵[😀]字"}, "絵😀字\n"},
      {{"-o", "-K", "絵[^😀]字"}, "絵😁字\n"},
      {{"-o", "-K", "[😁-😂]"}, "😁\n"},
      {{"-o", "-K", "😀*x"}, "😀😀😀x\n"},
      {{"-o", "-K", "[😀]*x"}, "😀😀😀x\n"},
      {{"-n", "-K", "〓"}, "3:〓 geta\n"},
      {{"-n", "〓"}, "3:〓 geta\n"},
      {{"-c", "😀"}, "2\n"},
      {{"-o", "😀字"}, "😀字\n"},
      {{"-o", "-i", "野家"}, "野家\n"},
  };
  const std::vector<std::pair<const char*, std::string>> files = {
      {"UTF-8", kText},
      {"UTF-16LE", "\xFF\xFE" + encodeAs(kText, "UTF-16LE")},
  };
  for (const auto& [encoding, bytes] : files) {
    SCOPED_TRACE(encoding);
    const std::string file = temp.write("text.txt", bytes);
    for (const auto& [args, expected] : searches) {
      std::vector<std::string> a = args;
      a.push_back(file);
      const CommandResult r = runCommand(a);
      EXPECT_EQ(r.out, expected) << ::testing::PrintToString(args);
      EXPECT_EQ(r.status, 0) << r.err;
    }
  }
}

}  // namespace
}  // namespace vorlex::test
