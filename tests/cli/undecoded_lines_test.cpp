// A UTF-8 file searched for one literal term prints its matching lines from its own bytes,
// undecoded where the match is proven in them: every output form against grep on the same
// file (CRLF lines, half-width kana and sound marks, letters of both widths, a last line
// without a line feed), and the forms that need the decoded line (-w, -x, -v, context) beside
// them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/cli_fixture.h"

namespace vorlex::test {
namespace {

const char* const kText =
    "ファイルを開く\n"
    "ﾌｧｲﾙ と ファイル\r\n"
    "ブァイル フ\u3099ァイル\n"
    "ファイル\u3099 ファイル゛\n"
    "FAIL fail Fail ＦＡＩＬ\n"
    "ファイルファイル ファイル\n"
    "ファイル\n"
    "なし\n"
    "x ファイル y\r\n"
    "ﾌﾞｧｲﾙ\n"
    "最後 ファイル";

const std::vector<std::vector<std::string>> kArgs = {
    {"ファイル"},
    {"-n", "ファイル"},
    {"-o", "-b", "ファイル"},
    {"-b", "ファイル"},
    {"--color=always", "ファイル"},
    {"--color=always", "-n", "-i", "fail"},
    {"-o", "-i", "fail"},
    {"-c", "ファイル"},
    {"-l", "ファイル"},
    {"-m", "2", "-n", "ファイル"},
    {"-v", "ファイル"},
    {"-w", "ファイル"},
    {"-x", "ファイル"},
    {"-A", "1", "ファイル"},
    {"-n", "ﾌｧｲﾙ"},
    {"-H", "-o", "fail"},
};

TEST(UndecodedLines, EveryFormPrintsAsGrepDoes) {
  TwinFolders twins;
  twins.writeBytes("utf8.txt", kText);
  for (const std::vector<std::string>& args : kArgs) {
    std::vector<std::string> withFile = args;
    withFile.push_back("utf8.txt");
    const TwinResult r = runBoth(twins, withFile);
    std::string shown;
    for (const std::string& a : withFile) shown += a + " ";
    SCOPED_TRACE(shown);
    EXPECT_EQ(r.vorlex.out, r.grep.out);
    EXPECT_EQ(r.vorlex.status, r.grep.status);
  }
}

}  // namespace
}  // namespace vorlex::test
