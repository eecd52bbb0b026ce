// Calls of the exports from several threads at once: each call runs whole under the
// exports' lock, so every call gives the result it gives alone and nothing is corrupted.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "support/export_modes.h"
#include "support/search_fixture.h"
#include "vorlex32.h"

namespace vorlex::test {
namespace {

class ConcurrentExports : public ExportSearchTest {};

TEST_F(ConcurrentExports, LinexIncMultFromTwoThreads) {
  std::atomic<int> wrong{0};
  auto worker = [&] {
    for (int i = 0; i < 20000; ++i) {
      if (LinexIncMult("xxbaz", "foo\r\nbar\r\nbaz") != 3) ++wrong;
    }
  };
  std::thread a(worker), b(worker);
  a.join();
  b.join();
  EXPECT_EQ(wrong.load(), 0);
}

TEST_F(ConcurrentExports, SearchesIntoMemoryAndFilesAtOnce) {
  std::string input;
  for (int i = 0; i < 400; ++i) input += (i % 3 ? "plain line\n" : "a needle here\n");
  const std::string file = folder_.write("in.txt", input);
  const std::string words = "needle\nzzz";
  const std::string expected = xIncMult(file.c_str(), words.c_str());
  const int32_t expectedCount = LinexIncMult("a needle here", words.c_str());
  ASSERT_EQ(expectedCount, 3);
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  // One thread reads the result buffer (its text holds until the next search into it).
  threads.emplace_back([&] {
    for (int i = 0; i < 200; ++i) {
      const char* got = xIncMult(file.c_str(), words.c_str());
      if (!got || expected != got) ++wrong;
    }
  });
  for (int t = 0; t < 3; ++t) {
    threads.emplace_back([&, t] {
      const std::string out = folder_.path("out" + std::to_string(t) + ".txt");
      for (int i = 0; i < 50; ++i) {
        if (FileLinexIncMult(file.c_str(), out.c_str(), words.c_str()) != 134) ++wrong;
        if (LinexIncMult("a needle here", words.c_str()) != expectedCount) ++wrong;
      }
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(wrong.load(), 0);
  for (int t = 0; t < 3; ++t) {
    const std::string out = readFile(folder_.path("out" + std::to_string(t) + ".txt"));
    std::string once;
    for (int i = 0; i < 134; ++i) once += "a needle here\n";
    std::string all;
    for (int i = 0; i < 50; ++i) all += once;
    EXPECT_EQ(out, all);
  }
}

}  // namespace
}  // namespace vorlex::test
