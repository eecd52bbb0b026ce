// The command against grep: the same arguments on CP932 files (for vorlex) and their
// UTF-8 copies (for grep), in a UTF-8 locale, must give the same bytes on standard
// output, the same messages and the same exit status.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cli/cli_fixture.h"

namespace vorlex::test {
namespace {

const char* const kMemo =
    "検索エンジンの説明\n"
    "辞書と検索\n"
    "ＡＢＣ abc ABC\n"
    "かなカナｶﾅ\n"
    "検索です。\n"
    "foo_bar foo-bar\n"
    "\n"
    "漢字 検索\n"
    "xyz\n"
    "一\n"
    "二\n"
    "三\n"
    "四\n"
    "最後の行 検索 ここ 検索\n";

const char* const kNotes =
    "メモ\n"
    "xyz abc\n"
    "検索\n";

std::vector<std::string> sortedLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}

class GrepForms : public ::testing::Test {
 protected:
  GrepForms() {
    twins_.write("memo.txt", kMemo);
    twins_.write("notes.txt", kNotes);
    twins_.write("nolf.txt", "末尾に改行なし 検索");
    twins_.writeBytes("crlf.txt", "abc\r\nx abc y\r\nzzz\r\n");
    twins_.writeBytes("words.txt", "辞書\nxyz\n");  // words files are in the locale's encoding
    twins_.writeBytes("bin.dat", std::string("head\0abc\n", 9) + "abc\n");
    twins_.write("tree/a.txt", "検索 a\n");
    twins_.write("tree/sub/b.txt", "検索 b\n");
    twins_.write("globbed/a.txt", "検索 a\n");
    twins_.write("globbed/sub/b.txt", "検索 b\n");
    twins_.write("globbed/sub/c.md", "検索 c\n");
    twins_.writeBytes("globs.lst", "*.md  \n\n  \nsub*\nb.txt\t\n");
    twins_.writeBytes("include.lst", "*.md\na*\n");
  }
  // inAnyOrder: grep walks a folder in the order the system gives; the lines are then
  // compared as sets.
  void expectSame(const std::vector<std::string>& args, const RunSetting& setting = {},
                  bool inAnyOrder = false) {
    const TwinResult r = runBoth(twins_, args, setting);
    std::string shown;
    for (const std::string& a : args) shown += a + " ";
    SCOPED_TRACE(shown);
    if (inAnyOrder) {
      EXPECT_EQ(sortedLines(r.vorlex.out), sortedLines(r.grep.out));
    } else {
      EXPECT_EQ(r.vorlex.out, r.grep.out);
    }
    EXPECT_EQ(asGrepMessages(r.vorlex.err), r.grep.err);
    EXPECT_EQ(r.vorlex.status, r.grep.status);
  }
  TwinFolders twins_;
};

TEST_F(GrepForms, SelectionAndLineForms) {
  const std::vector<std::vector<std::string>> cases = {
      {"検索", "memo.txt"},
      {"-n", "検索", "memo.txt"},
      {"-n", "-H", "検索", "memo.txt"},
      {"-H", "-n", "末尾", "nolf.txt"},
      {"検索", "memo.txt", "notes.txt"},
      {"-h", "検索", "memo.txt", "notes.txt"},
      {"-c", "検索", "memo.txt", "notes.txt"},
      {"-c", "-v", "検索", "memo.txt"},
      {"-v", "-n", "検索", "memo.txt"},
      {"-l", "abc", "memo.txt", "notes.txt", "nolf.txt"},
      {"-L", "abc", "memo.txt", "notes.txt", "nolf.txt"},
      {"-L", "検索", "memo.txt", "notes.txt"},
      {"-lv", "検索", "notes.txt"},
      {"-m", "2", "-n", "検索", "memo.txt"},
      {"-m2", "-c", "検索", "memo.txt"},
      {"-m", "0", "検索", "memo.txt"},
      {"-o", "検索", "memo.txt"},
      {"-o", "-n", "-H", "検索", "memo.txt"},
      {"-o", "-v", "検索", "memo.txt"},
      {"-w", "foo", "memo.txt"},
      {"-w", "-o", "foo", "memo.txt"},
      {"-w", "検索", "memo.txt"},
      {"-w", "abc", "memo.txt", "crlf.txt"},
      {"-x", "xyz", "memo.txt", "notes.txt"},
      {"-x", "abc", "crlf.txt"},
      {"-i", "abc", "memo.txt"},
      {"-i", "-o", "ａｂｃ", "memo.txt"},
      {"-e", "xyz", "-e", "辞書", "memo.txt"},
      {"-f", "words.txt", "memo.txt"},
      {"-n", "-e", "", "notes.txt"},
      {"-c", "-e", "", "memo.txt"},
      {"-x", "-n", "-e", "", "memo.txt"},
      {"-q", "検索", "memo.txt"},
      {"-q", "ない", "memo.txt"},
      {"-Z", "-l", "検索", "memo.txt", "notes.txt"},
      {"-Z", "-n", "検索", "memo.txt", "notes.txt"},
      {"-Z", "-c", "-H", "検索", "notes.txt"},
      {"--null", "-L", "ない", "notes.txt"},
      {"--", "-x", "memo.txt"},
      {"--regexp=xyz", "--line-number", "--with-filename", "memo.txt"},
      {"--line-n", "xyz", "memo.txt"},
  };
  for (const auto& args : cases) expectSame(args);
}

TEST_F(GrepForms, ContextGroups) {
  const std::vector<std::vector<std::string>> cases = {
      {"-A", "1", "-n", "検索", "memo.txt"},
      {"-B", "2", "-n", "検索", "memo.txt"},
      {"-C", "1", "検索", "memo.txt"},
      {"-1", "-n", "xyz", "memo.txt"},
      {"-A0", "検索", "memo.txt"},
      {"-C1", "-n", "検索", "memo.txt", "notes.txt"},
      {"-C1", "-v", "-n", "検索", "memo.txt"},
      {"-m1", "-A3", "-n", "検索", "memo.txt"},
      {"-o", "-C1", "検索", "memo.txt"},
      {"-c", "-C2", "検索", "memo.txt"},
      {"--no-group-separator", "-A0", "-n", "検索", "memo.txt"},
      {"--group-separator=::", "-B1", "検索", "memo.txt"},
      {"-Z", "-H", "-A1", "-n", "xyz", "memo.txt"},
  };
  for (const auto& args : cases) expectSame(args);
}

TEST_F(GrepForms, Colours) {
  const std::vector<std::vector<std::string>> cases = {
      {"--color=always", "検索", "memo.txt"},
      {"--color=always", "-n", "-H", "検索", "memo.txt"},
      {"--color=always", "-n", "-C1", "xyz", "memo.txt", "notes.txt"},
      {"--color=always", "-v", "-C1", "検索", "notes.txt"},
      {"--color=always", "-o", "-n", "検索", "memo.txt"},
      {"--color=always", "-c", "検索", "memo.txt", "notes.txt"},
      {"--color=always", "-l", "検索", "memo.txt", "notes.txt"},
      {"--color=always", "-i", "abc", "memo.txt", "crlf.txt"},
      {"--color=always", "-Z", "-H", "xyz", "memo.txt"},
      {"--colour=never", "検索", "memo.txt"},
      {"--color=auto", "検索", "memo.txt"},
      {"--color", "検索", "memo.txt"},
  };
  for (const auto& args : cases) expectSame(args);
  for (const char* colors :
       {"ms=04;32:fn=33:ln=34:se=35", "sl=1:cx=2", "sl=1:cx=2:rv", "ne", "mt=7", "ms=1;x"}) {
    SCOPED_TRACE(colors);
    RunSetting s;
    s.environment = {{"GREP_COLORS", colors}};
    expectSame({"--color=always", "-n", "-H", "-C1", "abc", "crlf.txt", "memo.txt"}, s);
    expectSame({"--color=always", "-v", "-A1", "abc", "crlf.txt"}, s);
  }
}

TEST_F(GrepForms, InputsAndMessages) {
  RunSetting in;
  in.input = "一行目\n検索する行\n";
  expectSame({"検索"}, in);
  expectSame({"-H", "検索"}, in);
  expectSame({"-H", "--label=入力", "検索", "-"}, in);
  expectSame({"-c", "検索", "-", "notes.txt"}, in);
  const std::vector<std::vector<std::string>> cases = {
      {"検索", "missing.txt"},
      {"検索", "missing.txt", "notes.txt"},
      {"-s", "検索", "missing.txt", "notes.txt"},
      {"-q", "検索", "missing.txt", "notes.txt"},
      {"検索", "tree"},
      {"-d", "skip", "検索", "tree", "notes.txt"},
      {"abc", "bin.dat"},
      {"-c", "abc", "bin.dat"},
      {"-l", "abc", "bin.dat", "notes.txt"},
      {"-s", "abc", "bin.dat"},
      {"zzz", "bin.dat"},
  };
  for (const auto& args : cases) expectSame(args);
}

// The words as grep takes them: empty patterns, words files of any size, terms of any
// length and number, kept as written.
TEST_F(GrepForms, Words) {
  std::string many;
  for (int i = 1; i <= 40000; ++i) many += std::to_string(i) + "\n";
  twins_.writeBytes("many.txt", many);
  twins_.writeBytes("empty-line.txt", "\n");
  twins_.writeBytes("blank.txt", "  \r\nabc\n");
  twins_.writeBytes("quotes.txt", "a\"b\nfoo\nfoo \nfoo bar\n");
  twins_.writeBytes("long.txt", std::string(10001, 'a') + "\n" + std::string(10000, 'a') + "\n");
  std::string seventy;
  for (int i = 0; i < 70; ++i) seventy += "w" + std::to_string(i * 7) + "\n";
  twins_.writeBytes("seventy.txt", seventy);
  const std::vector<std::vector<std::string>> cases = {
      {"-f", "/dev/null", "memo.txt"},
      {"-v", "-f", "/dev/null", "notes.txt"},
      {"-c", "-v", "-f", "/dev/null", "memo.txt"},
      {"-f", "empty-line.txt", "notes.txt"},
      {"-F", "-f", "empty-line.txt", "notes.txt"},
      {"-f", "blank.txt", "memo.txt", "crlf.txt"},
      {"-e", "", "-e", "xyz", "-o", "memo.txt"},
      {"-f", "many.txt", "notes.txt"},
      {"-c", "-f", "many.txt", "many.txt"},
      {"-c", "-f", "seventy.txt", "many.txt"},
      {"-o", "-f", "seventy.txt", "many.txt"},
      {"-w", "-c", "-f", "seventy.txt", "many.txt"},
      {"-c", "-x", "-f", "seventy.txt", "many.txt"},
      {"\"", "quotes.txt"},
      {"foo ", "quotes.txt"},
      {"-c", "-f", "long.txt", "long.txt"},
      {"-c", std::string(10001, 'a'), "long.txt"},
  };
  for (const auto& args : cases) expectSame(args);
}

TEST_F(GrepForms, Trees) {
  const std::vector<std::vector<std::string>> cases = {
      {"-r", "検索", "tree"},
      {"-r", "検索", "tree/"},
      {"-rn", "検索", "tree/sub"},
      {"-r", "検索", "tree/a.txt"},
      {"-rl", "検索", "tree"},
      {"-rc", "検索", "tree"},
      {"-r", "-h", "検索", "tree"},
      {"-r", "--include=a*", "検索", "tree"},
      {"-r", "--exclude=a*", "検索", "tree"},
      {"-r", "--exclude-dir=sub", "検索", "tree"},
      {"-r", "--exclude-dir=tree", "検索", "tree"},
      {"-r", "--include=*.txt", "--exclude=b*", "検索", "tree"},
      {"--include=*.dat", "abc", "notes.txt", "bin.dat"},
      {"-R", "検索", "tree"},
      {"-r", "--exclude-from=globs.lst", "検索", "globbed"},
      {"-r", "--include=*.md", "--exclude-from", "globs.lst", "検索", "globbed"},
      {"-r", "--exclude-from=globs.lst", "--include=*.md", "検索", "globbed"},
      {"--exclude-from=globs.lst", "検索", "globbed/sub/b.txt", "globbed/a.txt"},
      {"-r", "--exclude-from=missing.lst", "検索", "globbed"},
  };
  for (const auto& args : cases) expectSame(args, {}, true);
  // grep has no --include-from: it reads as the --include of each line.
  RunSetting here;
  here.folder = twins_.vorlexFolder();
  EXPECT_EQ(runCommand({"-r", "--include-from=include.lst", "検索", "globbed"}, here).out,
            runCommand({"-r", "--include=*.md", "--include=a*", "検索", "globbed"}, here).out);
  expectSame({"-r", "--include=*.md", "--include=a*", "--exclude=c*", "検索", "globbed"}, {}, true);
  EXPECT_EQ(
      runCommand({"-r", "--include-from=include.lst", "--exclude=c*", "検索", "globbed"}, here).out,
      "globbed/a.txt:検索 a\n");
  RunSetting inTree;
  inTree.folder = twins_.vorlexFolder() + "/tree";
  // With no FILE, -r searches the current folder and prints names without "./";
  // vorlex walks each folder in name order.
  EXPECT_EQ(runCommand({"-r", "-n", "検索"}, inTree).out, "a.txt:1:検索 a\nsub/b.txt:1:検索 b\n");
  EXPECT_EQ(runCommand({"-r", "-n", "検索", "."}, inTree).out,
            "./a.txt:1:検索 a\n./sub/b.txt:1:検索 b\n");
}

// Options that override one another whatever their order, as grep takes them.
TEST_F(GrepForms, OptionsThatOverrideOthers) {
  const std::vector<std::vector<std::string>> cases = {
      {"-q", "-L", "zzz", "notes.txt"},
      {"-q", "-L", "検索", "memo.txt", "notes.txt"},
      {"-L", "-q", "zzz", "notes.txt"},
      {"-q", "-l", "検索", "memo.txt", "notes.txt"},
      {"-q", "-c", "検索", "memo.txt"},
      {"-c", "-l", "検索", "memo.txt", "notes.txt", "nolf.txt"},
      {"-l", "-c", "xyz", "memo.txt", "notes.txt"},
      {"-c", "-L", "xyz", "memo.txt", "notes.txt", "nolf.txt"},
      {"-B", "2", "-C", "1", "-n", "xyz", "memo.txt"},
      {"-C", "1", "-B", "2", "-n", "xyz", "memo.txt"},
      {"-A", "0", "-C", "2", "-n", "xyz", "memo.txt"},
      {"-2", "-A0", "-n", "xyz", "memo.txt"},
      {"-A1", "-3", "-n", "xyz", "memo.txt"},
  };
  for (const auto& args : cases) expectSame(args);
}

// A write that fails names the failure and exits 2, for --help and --version too.
TEST_F(GrepForms, HelpAndVersionIntoAFullDevice) {
  RunSetting full;
  full.appendStdoutTo = "/dev/full";
  for (const char* option : {"--help", "--version", "-V"}) {
    SCOPED_TRACE(option);
    const CommandResult v = runCommand({option}, full);
    const CommandResult g = runGrep({option}, full);
    EXPECT_EQ(v.status, 2);
    EXPECT_EQ(v.status, g.status);
    EXPECT_EQ(asGrepMessages(v.err), g.err);
  }
}

// -R names the links it cannot follow (one that names nothing, one that names itself)
// and exits 2; -r passes over links without a word.
TEST_F(GrepForms, LinksThatLeadNowhere) {
  for (const std::string& root : {twins_.vorlexFolder(), twins_.grepFolder()}) {
    ASSERT_EQ(::symlink("nowhere", (root + "/tree/dangling").c_str()), 0);
    ASSERT_EQ(::symlink("loop", (root + "/tree/sub/loop").c_str()), 0);
  }
  for (const char* recurse : {"-R", "-r"}) {
    expectSame({recurse, "検索", "tree"}, {}, true);
    expectSame({recurse, "-s", "検索", "tree"}, {}, true);
    expectSame({recurse, "-c", "zzz", "tree/sub"}, {}, true);
  }
}

}  // namespace
}  // namespace vorlex::test
