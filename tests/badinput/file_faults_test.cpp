// File faults around the exports that read and write files: a folder given as the input,
// files that vanish between two calls, an output on a full disk, an output folder that
// does not exist. Nothing crashes, nothing already written is lost, and each call returns
// its failure value, or the count of the hits written before the fault.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#ifndef _WIN32
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "chars/codepage.h"
#include "exports/export_state.h"
#include "support/mode_words_cleared.h"
#include "support/temp_folder.h"
#include "vorlex32.h"

using namespace vorlex;
using namespace vorlex::test;

namespace {

class FileFaults : public ::testing::Test {
 protected:
  void SetUp() override { writeFile(input_, "hit one\nmiss\nhit two\n"); }

  // Puts a known text into the result buffer, to see whether a call touches it.
  static void markResultBuffer() { std::strcpy(g_exports.resultBuffer, "earlier hits\n"); }

  TempFolder folder_;
  const std::string input_ = folder_.path("input.txt");
  const std::string output_ = folder_.path("output.txt");

 private:
  ModeWordsCleared modes_;
};

TEST_F(FileFaults, AFolderAsTheInputFindsNothingAndTouchesNothing) {
  markResultBuffer();
  EXPECT_EQ(xIncMult(folder_.root().c_str(), "hit"), nullptr);
  EXPECT_STREQ(g_exports.resultBuffer, "earlier hits\n");
  EXPECT_EQ(FileLinexIncMult(folder_.root().c_str(), output_.c_str(), "hit"), 0);
  EXPECT_FALSE(fileExists(output_));
  EXPECT_EQ(FoutputStr(folder_.root().c_str(), "text"), 0);
  EXPECT_EQ(FileNoSize(folder_.root().c_str()), 0);
  EXPECT_TRUE(folderExists(folder_.root()));
}

TEST_F(FileFaults, AnInputThatVanishesBetweenTwoCalls) {
  const char* hits = xIncMult(input_.c_str(), "hit");
  ASSERT_NE(hits, nullptr);
  EXPECT_STREQ(hits, "hit one\nhit two\n");
  EXPECT_EQ(FileLinexIncMult(input_.c_str(), output_.c_str(), "hit"), 2);
  ASSERT_EQ(FileRemove(input_.c_str()), 0);

  // The second search cannot open its input: null, and the last result stays readable.
  EXPECT_EQ(xIncMult(input_.c_str(), "hit"), nullptr);
  EXPECT_STREQ(g_exports.resultBuffer, "hit one\nhit two\n");
  // The output keeps the hits of the first call, and nothing is added.
  EXPECT_EQ(FileLinexIncMult(input_.c_str(), output_.c_str(), "hit"), 0);
  EXPECT_EQ(readFile(output_), "hit one\nhit two\n");
  EXPECT_EQ(FileRemove(input_.c_str()), -1);
}

TEST_F(FileFaults, AnOutputThatVanishesBetweenTwoCallsIsMadeAgain) {
  EXPECT_EQ(FileLinexIncMult(input_.c_str(), output_.c_str(), "one"), 1);
  ASSERT_EQ(FileRemove(output_.c_str()), 0);
  EXPECT_EQ(FileLinexIncMult(input_.c_str(), output_.c_str(), "two"), 1);
  EXPECT_EQ(readFile(output_), "hit two\n");
  ASSERT_EQ(FileRemove(output_.c_str()), 0);
  EXPECT_EQ(FoutputStr(output_.c_str(), "a"), 1);
  ASSERT_EQ(FileRemove(output_.c_str()), 0);
  EXPECT_EQ(FoutputFormatStr(output_.c_str(), "%d", 7), 1);
  EXPECT_EQ(readFile(output_), "7");
}

TEST_F(FileFaults, AnOutputFolderThatDoesNotExist) {
  const std::string missing = folder_.path("missing/output.txt");
  EXPECT_EQ(FileLinexIncMult(input_.c_str(), missing.c_str(), "hit"), 0);
  EXPECT_EQ(FoutputStr(missing.c_str(), "text"), 0);
  EXPECT_EQ(FoutputFormatStr(missing.c_str(), "%d", 1), 0);
  EXPECT_EQ(FileNoSize(missing.c_str()), 0);
  EXPECT_FALSE(folderExists(folder_.path("missing")));
  EXPECT_EQ(readFile(input_), "hit one\nmiss\nhit two\n");
}

TEST_F(FileFaults, TheOutputMayBeTheInput) {
  // Hits appended to the file being read must not be found again without end.
  EXPECT_EQ(FileLinexIncMult(input_.c_str(), input_.c_str(), "hit"), 2);
  EXPECT_EQ(readFile(input_), "hit one\nmiss\nhit two\nhit one\nhit two\n");
}

#ifndef _WIN32
TEST_F(FileFaults, AFullDiskStopsTheSearchAfterTheFirstFailedHit) {
  // The first hit's write fails at its flush; it is counted, and the search stops at
  // the next line.
  EXPECT_EQ(FileLinexIncMult(input_.c_str(), "/dev/full", "hit"), 1);
  EXPECT_EQ(FoutputStr("/dev/full", "text"), 0);
  EXPECT_EQ(FoutputFormatStr("/dev/full", "%d", 42), 0);
  EXPECT_EQ(FileNoSize("/dev/full"), 1);
}

// Runs body in a child process whose files may not grow beyond limit bytes, and returns
// what body returned (or -1 when the child did not end normally).
int withFileSizeLimit(rlim_t limit, int (*body)(const std::string&, const std::string&),
                      const std::string& a, const std::string& b) {
  const pid_t child = fork();
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit r{limit, limit};
    setrlimit(RLIMIT_FSIZE, &r);
    _exit(body(a, b));
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

TEST_F(FileFaults, ADiskThatFillsUpKeepsWhatWasWritten) {
  std::string lines, hits;
  for (int i = 0; i < 50; ++i) {
    const std::string line = "hit number " + std::to_string(100 + i) + "\n";  // 15 bytes
    lines += line + "miss\n";
    hits += line;
  }
  writeFile(input_, lines);
  writeFile(output_, "earlier\n");
  // Room for what was there, three hits and part of the fourth.
  const rlim_t limit = 8 + 3 * 15 + 7;
  const int count = withFileSizeLimit(
      limit,
      [](const std::string& in, const std::string& out) {
        return static_cast<int>(FileLinexIncMult(in.c_str(), out.c_str(), "hit"));
      },
      input_, output_);
  EXPECT_EQ(count, 4);
  const std::string written = readFile(output_);
  ASSERT_GE(written.size(), 8u + 3 * 15);
  EXPECT_LE(written.size(), limit);
  EXPECT_EQ(written, ("earlier\n" + hits).substr(0, written.size()));

  // A text that does not fit: 0, and the file keeps what it held.
  const int appended = withFileSizeLimit(
      limit,
      [](const std::string& out, const std::string&) {
        return static_cast<int>(FoutputStr(out.c_str(), std::string(100, 'x').c_str()));
      },
      output_, "");
  EXPECT_EQ(appended, 0);
  EXPECT_EQ(readFile(output_).substr(0, written.size()), written);
}
#endif

}  // namespace
