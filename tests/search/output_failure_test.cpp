// A failing output stops the search: /dev/full refuses every flush, and a file-size
// limit refuses the write that would pass it. The search returns the lines counted until
// then, and what reached the file before the failure stays there. Linux only.
#ifndef _WIN32
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <string>

#include "exports/collect.h"
#include "platform/append_file.h"
#include "platform/platform.h"
#include "support/export_normalizer.h"
#include "support/export_search.h"
#include "support/search_fixture.h"
#include "text/append_out_stream.h"
#include "text/textbuf.h"
#include "vorlex32.h"

namespace vorlex::test {
namespace {

class OutputFailure : public SearchTest {};

std::string numberedLines(int n) {
  std::string s;
  for (int i = 1; i <= n; ++i) s += "hit " + std::to_string(i) + "\n";
  return s;
}

TEST_F(OutputFailure, DevFullStopsAtTheFirstHit) {
  const std::string in = folder_.write("in.txt", numberedLines(1000));
  EXPECT_EQ(FileLinexIncMult(in.c_str(), "/dev/full", "hit"), 1);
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
  int32_t lines = 0;
  int32_t count;
  {
    InStream input(platform::openForReading(in.c_str()));
    platform::AppendFile file(out.c_str());
    AppendOutStream output(file);
    const SearchCounts counts =
        vorlex::testing::searchAsExports(input, output, "hit", Dialect::Literal);
    count = static_cast<int32_t>(counts.hitLines);
    lines = static_cast<int32_t>(counts.lines);
  }
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, savedSignal);
  // Hits of 6 bytes ("hit 1\n") up to line 9, then of 7: fifteen hits take 96 bytes, the
  // sixteenth passes byte 100 and the search ends with it.
  EXPECT_EQ(count, 16);
  EXPECT_EQ(lines, 16);
  EXPECT_EQ(readFile(out), numberedLines(16).substr(0, 100));
}

}  // namespace
}  // namespace vorlex::test
#endif
