// A failing output stops the search: /dev/full refuses every flush, and a file-size
// limit refuses the write that would pass it. The search returns the lines counted until
// then, and what reached the file before the failure stays there. Linux only.
#ifndef _WIN32
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <string>

#include "platform/append_file.h"
#include "platform/platform.h"
#include "search/append_hits.h"
#include "support/search_fixture.h"
#include "support/test_search.h"

namespace vorlex::test {
namespace {

class OutputFailure : public SearchTest {};

std::string numberedLines(int n) {
  std::string s;
  for (int i = 1; i <= n; ++i) s += "hit " + std::to_string(i) + "\n";
  return s;
}

// Appends the hits of "hit" in input to the file named output.
AppendedHits appendHitsOf(const std::string& input, const std::string& output) {
  InStream in(platform::openForReading(input.c_str()));
  platform::AppendFile file(output.c_str());
  EXPECT_TRUE(file.isOpen());
  Searcher& searcher = vorlex::testing::testSearcher();
  searcher.prepare(vorlex::testing::testSearchSettings(Dialect::Literal), "hit");
  return appendHits(searcher, in, file, false, false);
}

TEST_F(OutputFailure, DevFullStopsAtTheFirstHit) {
  const std::string in = folder_.write("in.txt", numberedLines(1000));
  const AppendedHits appended = appendHitsOf(in, "/dev/full");
  EXPECT_EQ(appended.counts.hitLines, 1u);
  EXPECT_TRUE(appended.counts.stopped);
  EXPECT_TRUE(appended.writeFailed);
}

TEST_F(OutputFailure, AFileSizeLimitKeepsWhatWasWritten) {
  const std::string in = folder_.write("in.txt", numberedLines(1000));
  const std::string out = folder_.path("out.txt");
  struct rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  void (*savedSignal)(int) = signal(SIGXFSZ, SIG_IGN);
  struct rlimit limited = saved;
  limited.rlim_cur = 100;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  const AppendedHits appended = appendHitsOf(in, out);
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, savedSignal);
  // Hits of 6 bytes ("hit 1\n") up to line 9, then of 7: fifteen hits take 96 bytes, the
  // sixteenth passes byte 100 and the search ends with it.
  EXPECT_EQ(appended.counts.hitLines, 16u);
  EXPECT_EQ(appended.counts.lines, 16u);
  EXPECT_TRUE(appended.writeFailed);
  EXPECT_EQ(readFile(out), numberedLines(16).substr(0, 100));
}

}  // namespace
}  // namespace vorlex::test
#endif
