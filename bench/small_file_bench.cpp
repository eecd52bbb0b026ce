// xIncMult on a file of two short lines, with CompareFlags 0 and with case and width
// folded (0x28): what one call costs when a host searches many small files, which is
// mostly the set-up of a search rather than the reading of lines.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "vorlex32.h"

namespace {

// A file made once for the whole program, removed at exit.
const std::string& smallFile() {
  static const std::string name = [] {
    char pattern[] = "/tmp/vorlex-bench-XXXXXX";
    const int fd = mkstemp(pattern);
    if (fd < 0) return std::string();
    // "文字コードの表" and "ABC text", in CP932.
    const char text[] = "\x95\xb6\x8e\x9a\x83\x52\x81\x5b\x83\x68\x82\xcc\x95\x5c\nABC text\n";
    const bool written = write(fd, text, sizeof text - 1) == static_cast<ssize_t>(sizeof text - 1);
    close(fd);
    std::atexit([] { std::remove(smallFile().c_str()); });
    return written ? std::string(pattern) : std::string();
  }();
  return name;
}

void BM_xIncMultSmallFile(benchmark::State& state) {
  if (smallFile().empty()) {
    state.SkipWithError("no temporary file");
    return;
  }
  xSet(static_cast<int32_t>(state.range(0)));
  // "コード" in CP932.
  const char term[] = "\x83\x52\x81\x5b\x83\x68";
  for (auto _ : state) benchmark::DoNotOptimize(xIncMult(smallFile().c_str(), term));
  xSet(0);
}
BENCHMARK(BM_xIncMultSmallFile)->Arg(0)->Arg(0x28);

}  // namespace
