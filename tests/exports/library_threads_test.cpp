// The shared library as a host loads it, called from eight threads at once: each call
// gives what it gives alone, and nothing crashes or corrupts memory.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "support/host_library.h"
#include "support/temp_folder.h"

namespace vorlex::test {
namespace {

TEST(LibraryThreads, EightThreadsSearchAtOnce) {
  HostLibrary library;
  ASSERT_TRUE(library.ok());
  const auto linexIncMult = library.LinexIncMult;
  const auto xIncMult = library.xIncMult;
  const auto fileLinexIncMult = library.FileLinexIncMult;

  TempFolder folder;
  std::string input;
  for (int i = 0; i < 300; ++i) input += i % 4 ? "nothing here\n" : "xx needle yy\n";
  const std::string file = folder.write("in.txt", input);
  const char* words = "absent\r\nneedle\r\nzz";
  const std::string expected = xIncMult(file.c_str(), words);
  ASSERT_EQ(expected.size(), 75u * 13);

  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      const std::string out = folder.path("out" + std::to_string(t) + ".txt");
      for (int i = 0; i < 300; ++i) {
        switch ((t + i) % 3) {
          case 0:
            if (linexIncMult("xx needle yy", words) != 4) ++wrong;
            break;
          case 1:
            // Only thread 0 reads the shared result buffer, so its text stays its own.
            if (t == 0) {
              const char* got = xIncMult(file.c_str(), words);
              if (!got || expected != got) ++wrong;
            } else if (linexIncMult("no", words) != 0) {
              ++wrong;
            }
            break;
          default:
            if (fileLinexIncMult(file.c_str(), out.c_str(), words) != 75) ++wrong;
            break;
        }
      }
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
}  // namespace vorlex::test
