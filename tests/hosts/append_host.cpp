// A host program for the tests of several processes that share one output file. It loads
// the library as any host does, says it is ready, waits until its partner is ready too,
// and then appends the hits of one search to the output, with line numbers.
//
//   append_host READY PARTNER_READY INPUT OUTPUT WORDS
//
// READY is a file the host creates once it runs; it searches when PARTNER_READY exists.
// Exit status: 0 when the search wrote at least one line, 1 when it wrote none, 2 when
// the partner was not ready within a minute, 3 on wrong arguments.
#include <chrono>
#include <cstdio>
#include <thread>

#include "vorlex32.h"

namespace {

bool exists(const char* name) {
  std::FILE* f = std::fopen(name, "rb");
  if (f) std::fclose(f);
  return f != nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) return 3;
  std::FILE* ready = std::fopen(argv[1], "wb");
  if (!ready) return 3;
  std::fclose(ready);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (!exists(argv[2])) {
    if (std::chrono::steady_clock::now() > deadline) return 2;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  LineMode(1);
  return FileLinexIncMult(argv[3], argv[4], argv[5]) > 0 ? 0 : 1;
}
