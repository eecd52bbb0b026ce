// The command against grep: the same arguments on CP932 files (for vorlex) and their
// UTF-8 copies (for grep), in a UTF-8 locale, must give the same bytes on standard
// output, the same messages and the same exit status.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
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

// Splits at newlines and sorts, keeping duplicates and empty lines, so a line printed twice still
// differs from one printed once. A final newline adds no empty line: "a\nb\n" and "a\nb" both give
// a and b.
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
  // The last two cases leave the choice to the program: output is captured rather than shown on a
  // terminal, so no colour is expected.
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
  // The values go from full settings to single switches, and the last has a letter where a number
  // belongs, so the handling of a malformed value is compared too.
  for (const char* colors :
       {"ms=04;32:fn=33:ln=34:se=35", "sl=1:cx=2", "sl=1:cx=2:rv", "ne", "mt=7", "ms=1;x"}) {
    SCOPED_TRACE(colors);
    RunSetting s;
    s.environment = {{"GREP_COLORS", colors}};
    // Names, line numbers, separators and context lines all appear in this output, so each kind of
    // colour has something to act on.
    expectSame({"--color=always", "-n", "-H", "-C1", "abc", "crlf.txt", "memo.txt"}, s);
    // rv matters only together with -v, hence the second run. Here -v selects the third line, zzz,
    // the one without "abc".
    expectSame({"--color=always", "-v", "-A1", "abc", "crlf.txt"}, s);
  }
}

TEST_F(GrepForms, InputsAndMessages) {
  // The same setting serves all four runs, and each is given the whole text again. The third run
  // replaces the name shown for standard input with a label.
  RunSetting in;
  in.input = "一行目\n検索する行\n";
  expectSame({"検索"}, in);
  expectSame({"-H", "検索"}, in);
  expectSame({"-H", "--label=入力", "検索", "-"}, in);
  expectSame({"-c", "検索", "-", "notes.txt"}, in);
  // The missing file stands before a readable one, so the search must go on after the error. The
  // folder is given once plainly and once with -d skip, and bin.dat once with a pattern it does
  // not hold.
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

// The walk's rules on the tree the C API's and Python's tests walk: hidden files, binary
// files, links that lead nowhere, loop or lead back up, a FIFO, and a folder that cannot
// be listed (walked by an unprivileged process: root lists any folder), against grep
// told to pass over what the command passes over by default (names beginning with '.',
// binary files in a tree).
TEST_F(GrepForms, TheWalksRulesOnOneTree) {
  for (const std::string& root : {twins_.vorlexFolder(), twins_.grepFolder()}) {
    ASSERT_EQ(::mkdir((root + "/t").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((root + "/t/b").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((root + "/t/locked").c_str(), 0755), 0);
    ASSERT_EQ(::symlink("nowhere", (root + "/t/broken").c_str()), 0);
    ASSERT_EQ(::symlink("loop", (root + "/t/loop").c_str()), 0);
    ASSERT_EQ(::symlink("a.txt", (root + "/t/linked.txt").c_str()), 0);
    ASSERT_EQ(::symlink("..", (root + "/t/b/up").c_str()), 0);
  }
  // grep -R reads a FIFO in the tree (and waits); the command passes over it.
  ASSERT_EQ(::mkfifo((twins_.vorlexFolder() + "/t/b/fifo").c_str(), 0644), 0);
  twins_.write("t/a.txt", "検索 a\n");
  twins_.write("t/.hidden.txt", "検索 hidden\n");
  twins_.writeBytes("t/b/bin.dat", std::string("bin\0\n", 5));
  twins_.write("t/b/c.txt", "x\n検索 c\n");
  twins_.write("t/z.txt", "検索 z\n");
  twins_.write("t/locked/x.txt", "検索 x\n");
  for (const std::string& root : {twins_.vorlexFolder(), twins_.grepFolder()})
    ASSERT_EQ(::chmod((root + "/t/locked").c_str(), 0), 0);
  ASSERT_EQ(::chmod(twins_.root().c_str(), 0755), 0);
  const auto unprivileged = [](const std::string& program, std::vector<std::string> args,
                               const std::string& folder) {
    RunSetting setting;
    setting.folder = folder;
    if (::geteuid() != 0) return runProgram(program, args, setting);
    args.insert(args.begin(), {"--reuid=65534", "--regid=65534", "--clear-groups", program});
    return runProgram("/usr/bin/setpriv", args, setting);
  };
  for (const char* recurse : {"-r", "-R"}) {
    SCOPED_TRACE(recurse);
    const std::vector<std::string> args = {recurse, "-n", "-e", "検索", "-e", "bin", "t"};
    const CommandResult v = unprivileged(VORLEX_CLI_PATH, args, twins_.vorlexFolder());
    std::vector<std::string> grepArgs = args;
    grepArgs.insert(grepArgs.begin() + 1, {"-I", "--exclude=.*"});
    const CommandResult g = unprivileged("grep", grepArgs, twins_.grepFolder());
    EXPECT_EQ(sortedLines(v.out), sortedLines(g.out));
    EXPECT_EQ(sortedLines(asGrepMessages(v.err)), sortedLines(g.err));
    EXPECT_EQ(v.status, 2);
    EXPECT_EQ(v.status, g.status);
    // The order the C API and Python give too: each folder's entries by name.
    EXPECT_EQ(v.out, std::string(recurse) == "-r"
                         ? "t/a.txt:1:検索 a\nt/b/c.txt:2:検索 c\nt/z.txt:1:検索 z\n"
                         : "t/a.txt:1:検索 a\nt/b/c.txt:2:検索 c\nt/linked.txt:1:検索 a\n"
                           "t/z.txt:1:検索 z\n");
  }
  for (const std::string& root : {twins_.vorlexFolder(), twins_.grepFolder()})
    ::chmod((root + "/t/locked").c_str(), 0755);
}

// A tree whose deepest paths are longer than PATH_MAX (made through descriptors, as no
// path of it could name them): every file is found, as grep finds them.
TEST_F(GrepForms, ATreeDeeperThanPathMax) {
  const std::string name(200, 'd');
  for (const std::string& root : {twins_.vorlexFolder(), twins_.grepFolder()}) {
    ASSERT_EQ(::mkdir((root + "/deep").c_str(), 0755), 0);
    int folder = ::open((root + "/deep").c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(folder, 0);
    for (int depth = 1; depth <= 30; ++depth) {  // about 6,000 bytes of path
      const std::string text = "deep " + std::to_string(depth) + "\n";
      const int file = ::openat(folder, "f.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ASSERT_GE(file, 0);
      ASSERT_EQ(::write(file, text.data(), text.size()), static_cast<ssize_t>(text.size()));
      ::close(file);
      ASSERT_EQ(::mkdirat(folder, name.c_str(), 0755), 0);
      const int inner = ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY);
      ::close(folder);
      ASSERT_GE(inner, 0);
      folder = inner;
    }
    ::close(folder);
  }
  expectSame({"-r", "-n", "deep", "deep"}, {}, true);
  expectSame({"-r", "-c", "deep 30", "deep"}, {}, true);
  const TwinResult r = runBoth(twins_, {"-r", "-c", "deep", "deep"});
  EXPECT_EQ(std::count(r.vorlex.out.begin(), r.vorlex.out.end(), '\n'), 30);
  // grep -R walks by names, and stops without a word where they grow too long; the
  // command's walk is the same with links followed.
  RunSetting here;
  here.folder = twins_.vorlexFolder();
  const CommandResult followed = runCommand({"-R", "-l", "--include=f*", "deep", "deep"}, here);
  EXPECT_EQ(std::count(followed.out.begin(), followed.out.end(), '\n'), 30);
  EXPECT_EQ(followed.status, 0);
}

}  // namespace
}  // namespace vorlex::test

namespace vorlex::test {
namespace {

// What grep's own test suite found the command did otherwise than grep: each against
// the installed grep.
class GrepSuiteForms : public GrepForms {
 protected:
  // Runs a shell script with $0 the command or grep, in each one's folder, and compares
  // what the script printed.
  void expectSameScript(const std::string& script) {
    SCOPED_TRACE(script);
    RunSetting v, g;
    v.folder = twins_.vorlexFolder();
    g.folder = twins_.grepFolder();
    const CommandResult a = runProgram("/bin/sh", {"-c", script, VORLEX_CLI_PATH}, v);
    const CommandResult b = runProgram("/bin/sh", {"-c", script, "grep"}, g);
    EXPECT_EQ(a.out, b.out);
    EXPECT_EQ(asGrepMessages(a.err), b.err);
    EXPECT_EQ(a.status, b.status);
  }
};

TEST_F(GrepSuiteForms, BinaryFilesAreToldPerBufferAsTheyAreRead) {
  const std::string y(65535, 'y');
  // A zero byte past the first 64 KiB, inside the first buffer grep reads.
  twins_.writeBytes("late.dat", y + std::string("\nx\0\n", 4));
  // One far past it: the lines before it are text.
  twins_.writeBytes("later.dat",
                    "x\n" + std::string(200000, 'y') + std::string("\nx\0\n", 4) + "x\n");
  const std::vector<std::vector<std::string>> cases = {
      {"x", "late.dat"},
      {"-I", "x", "late.dat"},
      {"-c", "-I", "x", "late.dat"},
      {"-c", "x", "late.dat"},
      {"-L", "-I", "x", "late.dat"},
      {"x", "later.dat"},
      {"-n", "-b", "x", "later.dat"},
      {"-I", "x", "later.dat"},
      {"-c", "-I", "x", "later.dat"},
      {"-c", "x", "later.dat"},
      {"-l", "-I", "x", "later.dat"},
      {"-a", "-c", "x", "later.dat"},
  };
  for (const auto& args : cases) expectSame(args);
}

TEST_F(GrepSuiteForms, ASparseFileOfEightTerabytesIsPassedOverAtOnce) {
  std::string zeros;
  for (int i = 0; i < 1000; ++i) zeros += std::string(80, '0') + "\n";
  twins_.writeBytes("8T-or-so", zeros);
  for (const std::string& root : {twins_.vorlexFolder(), twins_.grepFolder()}) {
    const std::string path = root + "/8T-or-so";
    if (::truncate(path.c_str(), (off_t{8000000} << 20)) != 0) GTEST_SKIP() << "no sparse files";
    std::FILE* f = std::fopen(path.c_str(), "ab");
    ASSERT_TRUE(f);
    std::fputs("x\n", f);
    std::fclose(f);
  }
  expectSame({"--binary-files=without-match", "x", "8T-or-so"});
  expectSame({"-I", "-c", "x", "8T-or-so"});
}

TEST_F(GrepSuiteForms, OptionsTheCommandRefusedBefore) {
  twins_.writeBytes("ab.txt", "ab\ncd\n\nab cd ab\n");
  twins_.writeBytes("records.dat", std::string("a\nb\0c\0xyz\0", 10));
  twins_.writeBytes("utf8.txt", kMemo);  // the same bytes for both, so the same offsets
  RunSetting piped;
  piped.input = "ab\ncd\n";
  expectSame({"-T", "-n", "-H", "d"}, piped);
  expectSame({"-b", "-o", "b"}, piped);
  const std::vector<std::vector<std::string>> cases = {
      {"-b", "d", "ab.txt"},
      {"-b", "-o", "ab", "ab.txt"},
      {"--byte-offset", "-n", "-H", "-C1", "cd", "ab.txt"},
      {"-b", "検索", "utf8.txt"},
      {"-b", "-o", "-n", "検索", "utf8.txt"},
      {"-b", "-C1", "xyz", "utf8.txt"},
      {"-T", "d", "ab.txt"},
      {"-T", "-n", "-H", "d", "ab.txt"},
      {"-T", "-b", "-n", "-H", "-C1", "d", "ab.txt"},
      {"--initial-tab", "-n", "-v", "zz", "ab.txt"},
      {"-T", "-c", "d", "ab.txt"},
      {"-T", "-o", "-n", "ab", "ab.txt"},
      {"-z", "c", "records.dat"},
      {"-z", "-n", "-C1", "c", "records.dat"},
      {"--null-data", "-c", "b", "records.dat"},
      {"-z", "-o", "-b", "y", "records.dat"},
      {"-z", "-v", "b", "records.dat"},
      {"-z", "x", "memo.txt"},
      {"-D", "skip", "d", "ab.txt"},
      {"-D", "read", "d", "ab.txt"},
      {"--devices=skip", "d", "ab.txt"},
      {"-u", "-b", "d", "ab.txt"},
      {"-U", "d", "ab.txt", "crlf.txt"},
      {"--binary", "abc", "crlf.txt"},
  };
  for (const auto& args : cases) expectSame(args);
  expectSameScript("echo foo | \"$0\" -D skip foo; \"$0\" -D skip foo < /dev/null; echo $?");
  expectSameScript("\"$0\" -D skip foo /dev/null; echo $?; \"$0\" -D read -c foo /dev/null");
  expectSameScript("\"$0\" -D nonsense foo ab.txt 2>/dev/null; echo $?");
}

// A zero byte inside a line (searched with -a, or noted as binary) and inside a term
// from -f is a character like any other, in the set of few terms and of many.
TEST_F(GrepSuiteForms, AZeroByteIsACharacterOfLinesAndTerms) {
  twins_.writeBytes("nul.dat", std::string("a\0b\nb\nxa\0by\nab\n\0\nc\0\0d\nA\0B\n", 26));
  twins_.writeBytes("nul.pat", std::string("a\0b\n", 4));
  twins_.writeBytes("case.pat", std::string("A\0b\n", 4));
  twins_.writeBytes("zero.pat", std::string("\0\n", 2));
  twins_.writeBytes("twin.pat", std::string("\0\0\nzz\n", 6));
  std::string many;
  for (int i = 0; i < 70; ++i) many += "never" + std::to_string(i) + "\n";
  twins_.writeBytes("many.pat", many + std::string("a\0b\n", 4));
  RunSetting piped;
  piped.input = std::string("a\0b\n", 4);
  expectSame({"-a", "b"}, piped);
  expectSame({"-a", "-o", "b"}, piped);
  const std::vector<std::vector<std::string>> cases = {
      {"-a", "-f", "nul.pat", "nul.dat"},
      {"-a", "-n", "-o", "-f", "nul.pat", "nul.dat"},
      {"-a", "-x", "-f", "nul.pat", "nul.dat"},
      {"-a", "-i", "-c", "-f", "case.pat", "nul.dat"},
      {"-a", "-c", "-f", "zero.pat", "nul.dat"},
      {"-a", "-o", "-b", "-f", "twin.pat", "nul.dat"},
      {"-a", "-f", "many.pat", "nul.dat"},
      {"-a", "-c", "-f", "many.pat", "nul.dat"},
      {"-a", "b", "nul.dat"},
      {"-a", "-n", "-o", "b", "nul.dat"},
      {"-a", "-w", "-n", "b", "nul.dat"},
      {"-a", "-v", "-n", "b", "nul.dat"},
      {"-a", "--color=always", "b", "nul.dat"},
      {"-c", "-f", "nul.pat", "nul.dat"},
      {"-f", "nul.pat", "nul.dat"},
      {"-l", "d", "nul.dat"},
  };
  for (const auto& args : cases) expectSame(args);
}

TEST_F(GrepSuiteForms, CornersOfMaxCountContextAndColours) {
  twins_.writeBytes("m.txt", "a\nb\na\nc\n");
  twins_.writeBytes("yes.txt", "yes1\nno\nyes2\n");
  twins_.writeBytes("out", "0\n");
  // -m leaves seekable standard input just after the last line it selected.
  expectSameScript("(\"$0\" -m1 a; echo '-- rest:'; cat) < m.txt");
  expectSameScript("(\"$0\" -m2 -A1 a; echo '-- rest:'; cat) < m.txt");
  expectSameScript("(\"$0\" -m1 c; \"$0\" -m1 x; echo '-- rest:'; cat) < m.txt");
  // The same for input searched in its own bytes (UTF-8 with Japanese text).
  twins_.writeBytes("m8.txt",
                    "\xe3\x81\x82"
                    "a1\nb\n\xe3\x81\x82"
                    "a2\nc\n");
  expectSameScript("(\"$0\" -m1 a; echo '-- rest:'; cat) < m8.txt");
  expectSameScript("(\"$0\" -m1 -n b; echo '-- rest:'; cat) < m8.txt");
  // With -m 1 the output may be the input: the search stops at its first line.
  expectSameScript("\"$0\" -m1 0 out < out >> out; echo $?; cat out");
  expectSameScript("cp m.txt m2.txt; \"$0\" -m2 a m2.txt >> m2.txt; echo $?");
  const std::vector<std::vector<std::string>> cases = {
      {"-L", "-m0", "y", "/dev/null"},
      {"-L", "-m0", "a", "m.txt", "yes.txt"},
      {"-v", "-o", "-C1", "yes", "yes.txt"},
      {"-v", "-o", "-n", "-C1", "yes", "yes.txt"},
      {"-v", "-o", "-A1", "no", "yes.txt"},
      {"-v", "-o", "yes", "yes.txt"},
      {"--color=always", "-v", "-o", "-C1", "yes", "yes.txt"},
      {"-r", "--exclude-dir=sub/", "検索", "tree"},
      {"-r", "--exclude-dir=sub//", "検索", "tree"},
      {"-r", "--exclude-dir=tree/", "検索", "tree"},
  };
  for (const auto& args : cases) expectSame(args);
  for (const char* legacy : {"1;32", "01;34", "x", ""}) {
    SCOPED_TRACE(legacy);
    RunSetting s;
    s.environment = {{"GREP_COLOR", legacy}};
    expectSame({"--color=always", "-n", "検索", "memo.txt"}, s);
    expectSame({"-n", "検索", "memo.txt"}, s);
    s.environment.push_back({"GREP_COLORS", "mt=01;33"});
    expectSame({"--color=always", "-C1", "xyz", "memo.txt"}, s);
    s.environment.back().second = "ms=01;33";
    expectSame({"--color=always", "-C1", "xyz", "memo.txt"}, s);
  }
}

}  // namespace
}  // namespace vorlex::test
