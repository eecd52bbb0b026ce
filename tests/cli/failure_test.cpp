// The command when something goes wrong: refused options and patterns, files that cannot
// be read, an output that is also an input, words files without bounds, counts past
// 32 bits, little memory, and the exit statuses grep gives for each.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "cli/cli_fixture.h"

namespace vorlex::test {
namespace {

// Under AddressSanitizer the program reserves far more address space than it uses, and
// its resident memory is no measure: the tests of memory limits are then passed over.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The feature test has an #if of its own because a compiler that does not know __has_feature could
// not parse the call if it stood in the #elif above.
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

class Failures : public ::testing::Test {
 protected:
  Failures() { memo_ = temp_.write("memo.txt", sjis("検索 abc\n二行目\nabc\n")); }
  TempFolder temp_;
  std::string memo_;
};

struct ErrorCase {
  const char* name;
  std::vector<std::string> args;
  std::string message;  // a part of the one-line message
};

TEST_F(Failures, RefusedArgumentsExitWithTwoAndSayWhy) {
  std::string lines;
  for (int i = 0; i < 61; ++i) lines += "p" + std::to_string(i) + "\n";
  const std::string sixtyOne = temp_.write("sixty-one.txt", lines);
  const ErrorCase cases[] = {
      {"-P is grep's Perl dialect", {"-P", "abc", memo_}, "-P (--perl-regexp) is not supported"},
      {"-E", {"-E", "a|b", memo_}, "-E (--extended-regexp) is not supported"},
      {"-G", {"--basic-regexp", "abc", memo_}, "-G (--basic-regexp) is not supported"},
      {"an unclosed class",
       {"-K", "[abc", memo_},
       "the pattern '[abc' is malformed: a '[' is not closed"},
      {"a trailing backslash", {"-K", "abc\\", memo_}, "escapes nothing"},
      {"a pattern over 255 bytes", {"-K", std::string(256, 'a'), memo_}, "longer than 255 bytes"},
      {"a pattern of 61 parts",
       {"-K",
        [] {
          std::string p = "a";
          for (int i = 0; i < 60; ++i) p += "&a";
          return p;
        }(),
        memo_},
       "more than 60 parts"},
      {"--flags above 0x7F", {"--flags", "0x80", "abc", memo_}, "invalid --flags value '0x80'"},
      {"--flags not a number", {"--flags", "zz", "abc", memo_}, "invalid --flags value 'zz'"},
      {"an unknown option", {"--frobnicate", "abc", memo_}, "unrecognized option '--frobnicate'"},
      {"an ambiguous option", {"--no", "abc", memo_}, "option '--no' is ambiguous"},
      {"an unknown letter", {"-k", "abc", memo_}, "invalid option -- 'k'"},
      {"a missing value", {"abc", memo_, "-e"}, "option requires an argument -- 'e'"},
      {"a bad context length", {"-A", "x", "abc", memo_}, "invalid context length argument 'x'"},
      {"a bad -m", {"-m", "-1", "abc", memo_}, "invalid max count '-1'"},
      {"no term", {}, "no search term given"},
      {"61 patterns", {"-K", "-f", sixtyOne, memo_}, "more than 60 patterns"},
      {"a missing words file",
       {"-f", temp_.path("none.txt"), memo_},
       temp_.path("none.txt") + ": No such file"},
      {"an output that cannot be opened",
       {"--append-to", temp_.path("no/out.txt"), "abc", memo_},
       "cannot be opened"},
      {"--append-to with -v",
       {"--append-to", temp_.path("out.txt"), "-v", "abc", memo_},
       "takes no -v"},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.name);
    const CommandResult r = runCommand(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(r.err.rfind("vorlex: ", 0), 0u) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    EXPECT_EQ(r.out, "");
  }
}

TEST_F(Failures, AnErrorGivesTwoEvenWithHitsButNotWithQuiet) {
  const std::string missing = temp_.path("missing.txt");
  // The missing file comes first, so the error is already known when the hits in the memo are
  // found. Two inputs also put the file name before each line.
  CommandResult r = runCommand({"abc", missing, memo_});
  EXPECT_EQ(r.out, memo_ + ":検索 abc\n" + memo_ + ":abc\n");
  EXPECT_EQ(r.err, "vorlex: " + missing + ": No such file or directory\n");
  EXPECT_EQ(r.status, 2);
  // -s takes away the message but not the status.
  r = runCommand({"-s", "abc", missing, memo_});
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 2);
  // With -q a hit outweighs the earlier error and gives 0; without a hit the error still decides.
  EXPECT_EQ(runCommand({"-q", "abc", missing, memo_}).status, 0);
  EXPECT_EQ(runCommand({"-q", "zzz", missing, memo_}).status, 2);
}

TEST_F(Failures, AnOutputThatIsAlsoAnInputIsNotRead) {
  RunSetting s;
  // Standard output is appended to the memo itself. Were the memo searched here, its own hits
  // would be added to it, so its content is compared with the copy taken before the run.
  s.appendStdoutTo = memo_;
  const std::string before = readFile(memo_);
  const CommandResult r = runCommand({"abc", memo_}, s);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "vorlex: " + memo_ + ": input file is also the output\n");
  EXPECT_EQ(readFile(memo_), before);
  // Another input is still searched, and counting reads nothing back.
  const std::string other = temp_.write("other.txt", "abc\n");
  EXPECT_EQ(runCommand({"abc", memo_, other}, s).status, 2);
  EXPECT_EQ(readFile(memo_), before + other + ":abc\n");
  // The memo now has three lines with "abc": its own two and the one the previous run appended.
  // The count 3 is then appended in its turn, so the order of these runs matters.
  EXPECT_EQ(runCommand({"-c", "abc", memo_}, s).status, 0);
  EXPECT_EQ(readFile(memo_), before + other + ":abc\n3\n");
}

TEST_F(Failures, ReadErrorsNameTheFileAndTheError) {
  // On Linux this file opens, but a read at offset 0 fails because nothing is mapped at address 0.
  // That gives an error from reading rather than from opening.
  CommandResult r = runCommand({"abc", "/proc/self/mem"});
  EXPECT_EQ(r.err, "vorlex: /proc/self/mem: Input/output error\n");
  EXPECT_EQ(r.status, 2);
  // A folder can be opened as standard input, and it is the read that fails.
  RunSetting folder;
  folder.stdinFile = temp_.root();
  r = runCommand({"abc"}, folder);
  EXPECT_EQ(r.err, "vorlex: (standard input): Is a directory\n");
  EXPECT_EQ(r.status, 2);
  RunSetting closed;
  closed.closedStdin = true;
  r = runCommand({"abc"}, closed);
  EXPECT_EQ(r.err, "vorlex: (standard input): Bad file descriptor\n");
  EXPECT_EQ(r.status, 2);
  r = runCommand({"abc", temp_.root()});
  EXPECT_EQ(r.err, "vorlex: " + temp_.root() + ": Is a directory\n");
  EXPECT_EQ(r.status, 2);
}

TEST_F(Failures, ALineLongerThanTheMemoryIsAnError) {
  if (kSanitized) GTEST_SKIP() << "address space limits do not apply under the sanitizer";
  // 64 MB of a line against 40 MB of address space: the line cannot be held.
  RunSetting s;
  // The repeated block comes before the input text, so the first newline arrives only after 64 * 1
  // MB of 'x'.
  s.repeated = std::string(1 << 20, 'x');
  s.repeats = 64;
  s.input = " abc\nabc\n";
  s.addressSpaceLimit = 40L << 20;
  const CommandResult r = runCommand({"abc"}, s);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("vorlex: (standard input): not enough memory"), std::string::npos) << r.err;
}

TEST_F(Failures, LineNumbersPastThirtyTwoBits) {
  // 2^31 + 5 empty lines, then the hit.
  RunSetting s;
  // 2048 * 2^20 newlines make 2147483648 lines; five more and the hit's own line give 2147483654.
  // That is just above 2147483647, the largest signed 32-bit number. Repeating one block spares
  // the test a 2 GB string.
  s.repeated = std::string(1 << 20, '\n');
  s.repeats = 2048;
  s.input = std::string(5, '\n') + "abc\n";
  const CommandResult r = runCommand({"-n", "abc"}, s);
  EXPECT_EQ(r.out, "2147483654:abc\n");
  EXPECT_EQ(r.status, 0);
}

TEST_F(Failures, WordsFilesAreReadOnlyAsFarAsTheyCanBeUsed) {
  CommandResult r = runCommand({"-f", "/dev/zero", memo_});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("/dev/zero: the search words are longer than 8 MiB"), std::string::npos)
      << r.err;
  if (!kSanitized) {
    EXPECT_LT(r.peakKilobytes, 20 * 1024);
  }
  // 200 MB of words from standard input.
  RunSetting big;
  big.repeated = std::string(1 << 20, 'w');
  big.repeats = 200;
  r = runCommand({"-f", "-", memo_}, big);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("(standard input): the search words are longer"), std::string::npos)
      << r.err;
  if (!kSanitized) {
    EXPECT_LT(r.peakKilobytes, 20 * 1024);
  }
  // A byte order mark is no part of the first term.
  const std::string marked = temp_.write("marked.txt",
                                         "\xEF\xBB\xBF"
                                         "abc\n二行目\n");
  r = runCommand({"-c", "-f", marked, memo_});
  EXPECT_EQ(r.out, "3\n");
  const std::string utf16 = temp_.write("utf16.txt", "\xFF\xFE" + encodeAs("二行目\n", "UTF-16LE"));
  EXPECT_EQ(runCommand({"-f", utf16, memo_}).out, "二行目\n");
  // A zero byte is a character of a literal term; the pattern dialect and the
  // composing fold end their text at one, and refuse a term that holds it.
  const std::string zero = temp_.write("zero.txt", std::string("abc\0def\n", 8));
  r = runCommand({"-f", zero, memo_});
  EXPECT_EQ(r.status, 1) << r.err;
  for (const char* dialect : {"-K", "-W"}) {
    r = runCommand({dialect, "-f", zero, memo_});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("the term 'abc' holds a zero byte"), std::string::npos) << r.err;
  }
  const std::string latin1 = temp_.write("latin1.txt", "caf\xE9\n");
  r = runCommand({"-f", latin1, memo_});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("the words are not in UTF-8: invalid UTF-8 (byte 0xE9 at offset 3)"),
            std::string::npos)
      << r.err;
}

TEST_F(Failures, LittleMemoryIsNeverAnUnknownEncoding) {
  if (kSanitized) GTEST_SKIP() << "address space limits do not apply under the sanitizer";
  // Under every limit the program either runs, fails to load, or says what failed; it
  // never blames the encoding.
  for (long kilobytes = 12000; kilobytes >= 5000; kilobytes -= 200) {
    SCOPED_TRACE(kilobytes);
    RunSetting s;
    s.addressSpaceLimit = kilobytes * 1024;
    const CommandResult utf8 = runCommand({"abc", memo_}, s);
    EXPECT_EQ(utf8.err.find("unknown encoding"), std::string::npos) << utf8.err;
    if (utf8.status == 0) {
      EXPECT_EQ(utf8.out, "検索 abc\nabc\n");
    }
    // The memo's bytes are not UTF-8, so what this run prints is not judged, only that the
    // encoding name is not called unknown.
    const CommandResult named = runCommand({"--encoding", "UTF-8", "abc", memo_}, s);
    EXPECT_EQ(named.err.find("unknown encoding"), std::string::npos) << named.err;
  }
}

TEST_F(Failures, WriteErrorsAndClosedPipes) {
  const std::string cmd = std::string(VORLEX_CLI_PATH) + " abc " + memo_;
  // The shell does the redirection. /dev/full accepts the open and fails each write with "no space
  // left", so the error appears when output is written. WEXITSTATUS takes the exit status out of
  // the wait status that system() returns.
  int status = std::system((cmd + " > /dev/full 2>" + temp_.path("err.txt")).c_str());
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_EQ(readFile(temp_.path("err.txt")), "vorlex: write error: No space left on device\n");
  // A reader that stops early ends the search without a word.
  std::string lines;
  // 200000 lines of 9 bytes are 1.8 MB, far more than a pipe holds by default, so the command is
  // still writing when head leaves.
  for (int i = 0; i < 200000; ++i) lines += "abc line\n";
  const std::string big = temp_.write("big.txt", lines);
  // The shell reports the status of head, the last command of the pipeline, so the error file is
  // what shows how the search ended.
  status = std::system((std::string(VORLEX_CLI_PATH) + " abc " + big + " 2>" +
                        temp_.path("pipe.txt") + " | head -1 >/dev/null")
                           .c_str());
  EXPECT_EQ(readFile(temp_.path("pipe.txt")), "");
}

}  // namespace
}  // namespace vorlex::test
