// The shared library as a host loads it, called from eight threads at once: each call
// gives what it gives alone, and nothing crashes or corrupts memory.
#include <gtest/gtest.h>

#include <cstdint>
#include <mutex>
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

  // Each wrong answer, named by its thread, its round and the export that gave it.
  std::mutex lock;
  std::vector<std::string> wrong;
  const auto check = [&](bool right, int t, int i, const std::string& what) {
    if (right) return;
    std::lock_guard<std::mutex> hold(lock);
    wrong.push_back("thread " + std::to_string(t) + ", round " + std::to_string(i) + ": " + what);
  };
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      const std::string out = folder.path("out" + std::to_string(t) + ".txt");
      for (int i = 0; i < 300; ++i) {
        switch ((t + i) % 3) {
          case 0: {
            const int32_t at = linexIncMult("xx needle yy", words);
            check(at == 4, t, i, "LinexIncMult gave " + std::to_string(at));
            break;
          }
          case 1:
            // Only thread 0 reads the shared result buffer, so its text stays its own.
            if (t == 0) {
              const char* got = xIncMult(file.c_str(), words);
              check(got && expected == got, t, i,
                    got ? "xIncMult gave " + std::to_string(std::string(got).size()) + " bytes"
                        : "xIncMult gave null");
            } else {
              const int32_t at = linexIncMult("no", words);
              check(at == 0, t, i, "LinexIncMult of no line gave " + std::to_string(at));
            }
            break;
          default: {
            const int32_t count = fileLinexIncMult(file.c_str(), out.c_str(), words);
            check(count == 75, t, i, "FileLinexIncMult gave " + std::to_string(count));
            break;
          }
        }
      }
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(wrong.size(), 0u) << wrong.size() << " wrong answers, the first: " << wrong.front();
  // Each thread's file holds its searches' hits, one search after the other (100 each).
  std::string appended;
  for (int i = 0; i < 100; ++i) appended += expected;
  for (int t = 0; t < 8; ++t) {
    EXPECT_EQ(readFile(folder.path("out" + std::to_string(t) + ".txt")), appended)
        << "thread " << t;
  }
}

}  // namespace
}  // namespace vorlex::test
