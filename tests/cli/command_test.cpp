// The vorlex command: its options, exit statuses and error messages, the conversion of
// terms and hits between the locale's encoding and CP932, and --append-to and
// --encoding cp932 giving the bytes FileLinexIncMult writes.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cli/command_run.h"
#include "vorlex32.h"

namespace vorlex::test {
namespace {

namespace fs = std::filesystem;

// 検索 (search), 辞書 (dictionary), ＡＢＣ, かな, カナ in CP932 and UTF-8.
const std::string kSearchSjis = "\x8c\x9f\x8d\xf5";
const std::string kSearchUtf8 = "\xe6\xa4\x9c\xe7\xb4\xa2";
const std::string kDictSjis = "\x8e\xab\x8f\x91";
const std::string kWideAbcSjis = "\x82\x60\x82\x61\x82\x62";
const std::string kKanaHiraSjis = "\x82\xa9\x82\xc8";
const std::string kKanaKataSjis = "\x83\x4a\x83\x69";

class Command : public ::testing::Test {
 protected:
  Command() {
    dir_ = fs::temp_directory_path() / ("vorlex-cli-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  ~Command() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  std::string write(const std::string& name, const std::string& bytes) {
    const std::string p = (dir_ / name).string();
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }
  std::string path(const std::string& name) { return (dir_ / name).string(); }
  static std::string read(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  fs::path dir_;
};

std::string memo() {
  return "first line\r\n" + kSearchSjis + " engine\r\nABC abc\n" + kWideAbcSjis + "\n" + kDictSjis +
         " and " + kSearchSjis + "\n" + kKanaKataSjis + "\nlast";
}

TEST_F(Command, FindsATermAndConvertsTheHitsToTheLocale) {
  const std::string file = write("memo.txt", memo());
  const CommandResult r = runCommand({kSearchUtf8, file});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, kSearchUtf8 + " engine\r\n\xe8\xbe\x9e\xe6\x9b\xb8 and " + kSearchUtf8 + "\n");
  EXPECT_EQ(r.err, "");
}

struct OptionCase {
  const char* name;
  std::vector<std::string> args;  // the file is appended
  std::string expected;           // in CP932 (the runs use --encoding cp932)
};

TEST_F(Command, OptionsShapeTheSearchAndItsOutput) {
  const std::string file = write("memo.txt", memo());
  const OptionCase cases[] = {
      {"several -e terms", {"-e", "first", "-e", "last"}, "first line\r\nlast\n"},
      {"-n numbers as the library writes them", {"-n", "ABC"}, "    3 ABC abc\n"},
      {"-i folds case", {"-i", "abc"}, "ABC abc\n"},
      {"-W folds width", {"-W", "ABC"}, "ABC abc\n" + kWideAbcSjis + "\n"},
      {"-i and -W bundled", {"-iW", "abc"}, "ABC abc\n" + kWideAbcSjis + "\n"},
      {"--flags in hexadecimal", {"--flags", "0x28", "abc"}, "ABC abc\n" + kWideAbcSjis + "\n"},
      {"--flags in decimal", {"--flags=40", "abc"}, "ABC abc\n" + kWideAbcSjis + "\n"},
      {"--flags to katakana", {"--flags", "2", kKanaHiraSjis}, kKanaKataSjis + "\n"},
      {"-P whole lines", {"-P", "^A.C&@abc"}, "ABC abc\n"},
      {"-P -o cut out", {"-P", "-o", "ine"}, "ine\r\nine\r\n"},
      {"-c counts lines", {"-c", "i"}, "2\n"},
      {"-c with -P -o counts lines, not matches", {"-c", "-P", "-o", "i"}, "2\n"},
      {"-H names the file", {"-H", "last"}, "FILE:last\n"},
      {"-e with the term attached", {"-elast"}, "last\n"},
      {"-- before a term that begins with '-'", {"--", "-x"}, ""},
  };
  for (const OptionCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = {"--encoding", "cp932"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.push_back(file);
    const CommandResult r = runCommand(args);
    std::string expected = c.expected;
    if (const std::size_t at = expected.find("FILE"); at != std::string::npos) expected.replace(at, 4, file);
    EXPECT_EQ(r.out, expected);
    EXPECT_EQ(r.status, expected.empty() ? 1 : 0);
  }
}

TEST_F(Command, SeveralFilesNameEachHitUnlessToldNot) {
  const std::string a = write("a.txt", "one hit\n");
  const std::string b = write("b.txt", "none\nhit two\n");
  EXPECT_EQ(runCommand({"hit", a, b}).out, a + ":one hit\n" + b + ":hit two\n");
  EXPECT_EQ(runCommand({"-h", "hit", a, b}).out, "one hit\nhit two\n");
  EXPECT_EQ(runCommand({"-c", "hit", a, b}).out, a + ":1\n" + b + ":1\n");
  EXPECT_EQ(runCommand({"-n", "hit", a, b}).out, a + ":    1 one hit\n" + b + ":    2 hit two\n");
}

TEST_F(Command, ReadsStandardInput) {
  EXPECT_EQ(runCommand({"b"}, "a\nb\nc\n").out, "b\n");
  EXPECT_EQ(runCommand({"-H", "b", "-"}, "b\n").out, "(standard input):b\n");
}

TEST_F(Command, WordsFileIsSplitAndTrimmedAsTheLibraryDoes) {
  const std::string file = write("memo.txt", memo());
  // CRLF lines, trailing blanks and a quote are trimmed; the blank line ends the list.
  const std::string words = write("words.txt", kSearchUtf8 + "  \r\nABC\"\r\n\r\n   \r\nlast\r\n");
  const CommandResult r = runCommand({"-f", words, file});
  EXPECT_EQ(r.out, kSearchUtf8 + " engine\r\nABC abc\n\xe8\xbe\x9e\xe6\x9b\xb8 and " + kSearchUtf8 + "\n");
  const std::string sjisWords = write("words-sjis.txt", kDictSjis + "\n");
  EXPECT_EQ(runCommand({"--encoding", "cp932", "-f", sjisWords, file}).out, kDictSjis + " and " + kSearchSjis + "\n");
}

TEST_F(Command, ABytePassesAsItIsOrShowsAsAnEscape) {
  const std::string file = write("odd.txt", std::string("x\x80y \xa0z\n", 7) + kSearchSjis + "\n");
  EXPECT_EQ(runCommand({"x", file}).out, "x\\x80y \\xA0z\n");
  EXPECT_EQ(runCommand({"--encoding", "cp932", "x", file}).out, std::string("x\x80y \xa0z\n", 7));
  EXPECT_EQ(runCommand({kSearchUtf8, file}, "", "C").status, 2);  // no CP932 form in ASCII
  EXPECT_EQ(runCommand({"--encoding", "ISO-8859-1", "y", file}).out, "x\\x80y \\xA0z\n");
}

TEST_F(Command, StandardOutputInCp932IsWhatFileLinexIncMultWrites) {
  std::string input;
  for (int i = 0; i < 3000; ++i) input += "line " + std::to_string(i) + (i % 5 ? "\r\n" : " " + kSearchSjis + "\n");
  const std::string file = write("big.txt", input);
  const std::string library = path("library.txt");
  LineMode(1);
  ASSERT_EQ(FileLinexIncMult(file.c_str(), library.c_str(), (kSearchSjis + "\r\n9\r\n").c_str()), 1299);
  LineMode(0);
  const CommandResult printed = runCommand({"--encoding", "cp932", "-n", "-e", kSearchSjis, "-e", "9", file});
  EXPECT_EQ(printed.out, read(library));
  // --append-to writes the same bytes, after what the file held.
  const std::string appended = write("appended.txt", "kept\n");
  const CommandResult r = runCommand({"-n", "-e", kSearchUtf8, "-e", "9", "--append-to", appended, file});
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(read(appended), "kept\n" + read(library));
}

TEST_F(Command, AppendingToTheFileSearchedEnds) {
  const std::string file = write("self.txt", "hit\nmiss\nhit\n");
  EXPECT_EQ(runCommand({"--append-to", file, "hit", file}).status, 0);
  EXPECT_EQ(read(file), "hit\nmiss\nhit\nhit\nhit\n");
}

struct ErrorCase {
  const char* name;
  std::vector<std::string> args;
  std::string message;  // a part of the one-line message
};

TEST_F(Command, ErrorsExitWithTwoAndSayWhy) {
  const std::string file = write("memo.txt", memo());
  const std::string empty = write("empty.txt", "");
  const std::string blank = write("blank.txt", "  \r\nabc\n");
  const ErrorCase cases[] = {
      {"a missing file", {"abc", path("missing.txt")}, path("missing.txt") + ": No such file or directory"},
      {"a folder", {"abc", dir_.string()}, dir_.string() + ": Is a directory"},
      {"a missing words file", {"-f", path("nowords.txt"), file}, path("nowords.txt") + ": No such file"},
      {"empty words", {"-e", "", file}, "no search terms"},
      {"an empty words file", {"-f", empty, file}, "no search terms"},
      {"a blank first term", {"-f", blank, file}, "no search terms"},
      {"words too long", {std::string(40000, 'a'), file}, "longer than 32766 bytes"},
      {"an unknown option", {"--frobnicate", "abc", file}, "unrecognized option '--frobnicate'"},
      {"an unknown short option", {"-q", "abc", file}, "invalid option -- 'q'"},
      {"-o without -P", {"-o", "abc", file}, "needs -P"},
      {"a bad --flags value", {"--flags", "zz", "abc", file}, "invalid --flags value 'zz'"},
      {"a missing option value", {"abc", file, "-e"}, "requires an argument"},
      {"no term", {}, "no search term given"},
      {"an unknown encoding", {"--encoding", "NO-SUCH-CODE", "abc", file}, "unknown encoding"},
      {"an output that cannot be opened", {"--append-to", path("no/folder/out.txt"), "abc", file}, "cannot be opened"},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.name);
    const CommandResult r = runCommand(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(r.err.rfind("vorlex: ", 0), 0u) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
  }
}

TEST_F(Command, AMissingFileAmongOthersStillSearchesTheRest) {
  const std::string file = write("memo.txt", memo());
  const CommandResult r = runCommand({"-h", "last", path("missing.txt"), file});
  EXPECT_EQ(r.out, "last\n");
  EXPECT_EQ(r.status, 2);
}

TEST_F(Command, HelpDocumentsEveryOptionWithAnExample) {
  const CommandResult r = runCommand({"--help"});
  EXPECT_EQ(r.status, 0);
  for (const char* option : {"-e,", "-f,", "-P,", "-i,", "-W,", "--flags", "-n,", "-o,", "-c,", "-H,", "-h,",
                             "--append-to", "--encoding", "--help", "--version"}) {
    EXPECT_NE(r.out.find(option), std::string::npos) << option;
  }
  EXPECT_NE(r.out.find("vorlex -n "), std::string::npos);
  const CommandResult v = runCommand({"--version"});
  EXPECT_EQ(v.status, 0);
  EXPECT_EQ(v.out.rfind("vorlex ", 0), 0u);
}

TEST_F(Command, AFullStandardOutputIsAnError) {
  const std::string file = write("memo.txt", memo());
  // Through a shell, so that standard output is /dev/full.
  const std::string cmd = std::string(VORLEX_CLI_PATH) + " last " + file + " > /dev/full 2>/dev/null";
  const int status = std::system(cmd.c_str());
  EXPECT_EQ(WEXITSTATUS(status), 2);
}

}  // namespace
}  // namespace vorlex::test
