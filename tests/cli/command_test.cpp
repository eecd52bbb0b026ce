// The command's options of its own: the pattern dialect, the folds of CompareFlags,
// --append-to writing what FileLinexIncMult writes, --hidden, -j and its order,
// and the help.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/cli_fixture.h"
#include "support/host_library.h"

namespace vorlex::test {
namespace {

// Runs the command on files written to a temporary folder and checks its output, and often its
// errors and exit status. The expected text comes from three places: strings written in the tests,
// the library called on the same file, and a run with -j 1 that the parallel runs must equal.
// Terms and expected output are UTF-8 while Japanese files are stored as CP932, so these checks
// also pass through the command's conversion both ways.
class Command : public ::testing::Test {
 protected:
  // gtest builds a new fixture for each test, so files of one test are not in the folder another
  // one walks.
  TempFolder temp_;
};

// One run of the command: name labels a failure, and expected is the whole standard output, line
// feeds included.
struct OptionCase {
  const char* name;
  std::vector<std::string> args;  // the file is appended
  std::string expected;
};

TEST_F(Command, DialectAndFoldsShapeTheSearch) {
  // The order of the lines matters, as the -n cases expect their numbers: 4 to 6 hold the same
  // word in hiragana, full-width and half-width katakana, and 9 holds the voiced ガ. Adding a line
  // in between shifts these numbers, and one with kana may change the counts.
  const std::string file = temp_.write(
      "book.txt",
      sjis("第一章 序\n第二章の節\nＡＢＣ abc\nかな\nカナ\nｶﾅ\n１２３ 123\n（注）\nガ\n"));
  const OptionCase cases[] = {
      {"-K: parts in order, a zero-width part", {"-K", "-n", "^第.章&@節"}, "2:第二章の節\n"},
      {"-K -o: the matched text", {"-K", "-o", "第.章"}, "第一章\n第二章\n"},
      {"-K: a class", {"-K", "-o", "[一二]章"}, "一章\n二章\n"},
      {"-K: an escaped '&'", {"-K", "-c", "a\\&b"}, "0\n"},
      {"-F is the literal dialect", {"-F", "-c", "第.章"}, "0\n"},
      {"-i folds case", {"-i", "-o", "ABC"}, "abc\n"},
      {"-W reads half-width katakana as full-width", {"-W", "-n", "ｶﾅ"}, "5:カナ\n6:ｶﾅ\n"},
      {"-W keeps the sound mark: ガ is not カ", {"-W", "-c", "カ"}, "2\n"},
      {"-W with --kana", {"-W", "--kana", "-n", "ｶﾅ"}, "4:かな\n5:カナ\n6:ｶﾅ\n"},
      {"--flags 0x20 folds one character at a time",
       {"--flags", "0x20", "-n", "ｶﾅ"},
       "4:かな\n5:カナ\n6:ｶﾅ\n"},
      {"--flags 0x20 loses the sound mark", {"--flags", "0x20", "-c", "カ"}, "4\n"},
      {"--flags 0x100 = -W", {"--flags", "0x100", "-c", "ｶﾅ"}, "2\n"},
      {"--kana: hiragana = katakana", {"--kana", "-n", "かな"}, "4:かな\n5:カナ\n"},
      {"--fold-hiragana", {"--fold-hiragana", "-n", "カナ"}, "4:かな\n5:カナ\n"},
      {"--fold-upper", {"--fold-upper", "-o", "abc"}, "abc\n"},
      {"--fold-wide", {"--fold-wide", "-o", "ABC"}, "ＡＢＣ\n"},
      {"--digits", {"--digits", "-o", "123"}, "１２３\n123\n"},
      {"--digits narrows symbols", {"--digits", "-c", "(注)"}, "1\n"},
      {"--flags in hexadecimal", {"--flags", "0x28", "-o", "abc"}, "ＡＢＣ\nabc\n"},
      {"--flags in decimal", {"--flags=40", "-o", "abc"}, "ＡＢＣ\nabc\n"},
      {"--flags 2 = --kana", {"--flags", "2", "-c", "かな"}, "2\n"},
      {"--no-ignore-case", {"-i", "--no-ignore-case", "-c", "ABC"}, "0\n"},
  };
  for (const OptionCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases are const, so the file is added to a copy, as the last operand after the term.
    std::vector<std::string> args = c.args;
    args.push_back(file);
    const CommandResult r = runCommand(args);
    EXPECT_EQ(r.out, c.expected);
    EXPECT_EQ(r.err, "");
  }
}

// Both sides get the same two terms, 検索 and 9: the library as CP932 lines in one string, the
// command as two -e options in UTF-8. The files they write must then be equal byte for byte.
TEST_F(Command, AppendToWritesWhatFileLinexIncMultWrites) {
  std::string input;
  for (int i = 0; i < 3000; ++i)
    input += "line " + std::to_string(i) + (i % 5 ? "\r\n" : " " + sjis("検索") + "\n");
  input += std::string(5000, 'y') + sjis("検索") + "\n";  // in pieces, as the library reads it
  const std::string file = temp_.write("big.txt", input);
  const std::string library = temp_.path("library.txt");
  {
    // The library loaded as its hosts load it: the command itself links none of it.
    HostLibrary host;
    // An assertion that ends the test here, since without the library there is nothing to compare
    // with.
    ASSERT_TRUE(host.ok());
    host.LineMode(1);
    ASSERT_GT(
        host.FileLinexIncMult(file.c_str(), library.c_str(), (sjis("検索") + "\r\n9\r\n").c_str()),
        0);
    // Sets the mode back to 0 after the call that needed 1, the counterpart of -n below.
    host.LineMode(0);
  }
  // The file starts with a line of its own, which shows that the command adds to the end and does
  // not truncate.
  const std::string appended = temp_.write("appended.txt", "kept\n");
  const CommandResult r =
      runCommand({"-n", "-e", "検索", "-e", "9", "--append-to", appended, file});
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(readFile(appended), "kept\n" + readFile(library));
  // Appending to the file searched reads only what it held.
  const std::string self = temp_.write("self.txt", "hit\nmiss\nhit\n");
  EXPECT_EQ(runCommand({"--append-to", self, "hit", self}).status, 0);
  // Three lines were there and two of them match, so two are added. Reading on into its own output
  // would find each added hit again and append without end.
  EXPECT_EQ(readFile(self), "hit\nmiss\nhit\nhit\nhit\n");
}

TEST_F(Command, HiddenFilesAndFolders) {
  temp_.write("seen.txt", "abc\n");
  temp_.write(".hidden.txt", "abc\n");
  std::filesystem::create_directories(temp_.path(".git"));
  temp_.write(".git/config", "abc\n");
  RunSetting in;
  // Running inside the folder with no file operand makes -r walk it and print names without a
  // leading path.
  in.folder = temp_.root();
  EXPECT_EQ(runCommand({"-r", "-l", "abc"}, in).out, "seen.txt\n");
  // The names come in byte order: '.' sorts before 's', and ".g" before ".h".
  EXPECT_EQ(runCommand({"-r", "-l", "--hidden", "abc"}, in).out,
            ".git/config\n.hidden.txt\nseen.txt\n");
  // A hidden file named on the command line is searched.
  EXPECT_EQ(runCommand({"-l", "abc", ".hidden.txt"}, in).out, ".hidden.txt\n");
}

// Several jobs may finish files in a different order from the walk, so the output has to be put
// back in order. The run with one job gives the reference.
TEST_F(Command, ParallelSearchPrintsEachFileWholeInWalkOrder) {
  std::string expected;
  for (int d = 0; d < 4; ++d) {
    for (int f = 0; f < 40; ++f) {
      // Counting from 100 keeps three digits in each name, so sorting by name is also sorting by
      // number.
      const std::string name = "d" + std::to_string(d) + "/f" + std::to_string(100 + f) + ".txt";
      std::string text;
      for (int i = 0; i < 50 * (f % 7 + 1); ++i)
        text += "line " + std::to_string(i) + (i % 3 ? "\n" : " abc\n");
      std::filesystem::create_directories(temp_.path("d" + std::to_string(d)));
      temp_.write(name, text);
    }
  }
  RunSetting in;
  in.folder = temp_.root();
  const CommandResult one = runCommand({"-r", "-n", "abc", "-j", "1"}, in);
  // The later comparisons mean nothing if the reference run failed, so the test stops here.
  ASSERT_EQ(one.status, 0);
  for (const char* jobs : {"2", "8", "16"}) {
    SCOPED_TRACE(jobs);
    const CommandResult many = runCommand({"-r", "-n", "abc", "-j", jobs}, in);
    EXPECT_EQ(many.out, one.out);
    EXPECT_EQ(many.err, "");
    EXPECT_EQ(many.status, 0);
    // Counting, listing and an error among the files, side by side as well.
    EXPECT_EQ(runCommand({"-r", "-c", "abc", "-j", jobs}, in).out,
              runCommand({"-r", "-c", "abc", "-j", "1"}, in).out);
    // The missing file stands between two that match: both are still listed in operand order, the
    // error goes to standard error, and the status is 2 despite the matches.
    const CommandResult missing =
        runCommand({"-l", "abc", "d0/f100.txt", "none.txt", "d1/f101.txt", "-j", jobs}, in);
    EXPECT_EQ(missing.out, "d0/f100.txt\nd1/f101.txt\n");
    EXPECT_EQ(missing.err, "vorlex: none.txt: No such file or directory\n");
    EXPECT_EQ(missing.status, 2);
  }
  // Equal runs could all be wrong in the same way, so the start of the reference is checked
  // against fixed text: 11 characters of name, 3 of ":1:" and 8 of the line make 22.
  EXPECT_EQ(one.out.substr(0, 22), "d0/f100.txt:1:line 0 a");
}

TEST_F(Command, HelpNamesEveryOption) {
  const CommandResult r = runCommand({"--help"});
  EXPECT_EQ(r.status, 0);
  // The comma after a short option is part of the search: "-e" alone would also be found inside
  // "--exclude".
  for (const char* option : {"-e,",
                             "-f,",
                             "-F,",
                             "-K,",
                             "-i,",
                             "--no-ignore-case",
                             "-W,",
                             "--kana",
                             "--fold-hiragana",
                             "--fold-upper",
                             "--fold-wide",
                             "--digits",
                             "--fold-sound-marks",
                             "--fold-small-kana",
                             "--fold-dashes",
                             "--fold-middle-dots",
                             "--fold-v-sounds",
                             "--fold-variants",
                             "--fold-iteration-marks",
                             "-J, --japanese",
                             "--flags",
                             "-v,",
                             "-w,",
                             "-x,",
                             "-m,",
                             "-n,",
                             "-H,",
                             "-h,",
                             "--label",
                             "-o,",
                             "-c,",
                             "-l,",
                             "-L,",
                             "-q,",
                             "-s,",
                             "-A,",
                             "-B,",
                             "-C,",
                             "--group-separator",
                             "--no-group-separator",
                             "--color",
                             "-Z,",
                             "--json",
                             "--column",
                             "--vimgrep",
                             "--crlf",
                             "--line-buffered",
                             "--append-to",
                             "-r,",
                             "-R,",
                             "-d,",
                             "--include",
                             "--exclude",
                             "--exclude-dir",
                             "--exclude-from",
                             "--include-from",
                             "--ignore-files",
                             "--no-ignore",
                             "--search-zip",
                             "--hidden",
                             "-a,",
                             "-I ",
                             "--binary-files",
                             "-j,",
                             "--input-encoding",
                             "--encoding",
                             "--help",
                             "--version"}) {
    // The option is added to the message, and the loop goes on, so one run reports all that are
    // absent.
    EXPECT_NE(r.out.find(option), std::string::npos) << option;
  }
  const CommandResult v = runCommand({"--version"});
  EXPECT_EQ(v.status, 0);
  // With a start position of 0, rfind can match only at the very beginning, so 0 means the output
  // starts with the program's name.
  EXPECT_EQ(v.out.rfind("vorlex ", 0), 0u);
}

}  // namespace
}  // namespace vorlex::test
