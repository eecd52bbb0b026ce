// The command's hand-over between threads on its own: the ring that gives the walk's
// inputs to the workers, and the ordered output that prints their parts in input order,
// both with room for only a few inputs so that their slots are reused many times over;
// and the lister that lists a walk's folders ahead of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "cli/run/ordered_output.h"
#include "support/temp_folder.h"
#include "walk/folder_lister.h"
#include "walk/work_ring.h"

namespace vorlex::test {
namespace {

using namespace vorlex::cli;

TEST(ParallelParts, TheRingGivesEveryItemOnceAndInOrder) {
  constexpr int kItems = 20000, kWorkers = 6;
  WorkRing<int> ring(8);
  std::vector<std::vector<int>> taken(kWorkers);
  std::vector<std::thread> workers;
  for (int w = 0; w < kWorkers; ++w) {
    workers.emplace_back([&, w] {
      int item;
      while (ring.take(&item)) {
        taken[w].push_back(item);
      }
    });
  }
  for (int i = 0; i < kItems; ++i) {
    ring.put(i);  // waits while the ring is full
    if (i % 5000 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));  // workers sleep
  }
  ring.close();
  for (std::thread& t : workers) t.join();
  std::vector<int> seen(kItems, 0);
  for (const std::vector<int>& items : taken) {
    for (std::size_t i = 0; i < items.size(); ++i) {
      ASSERT_GE(items[i], 0);
      ASSERT_LT(items[i], kItems);
      ++seen[items[i]];
      if (i > 0) {
        EXPECT_LT(items[i - 1], items[i]);
      }
    }
  }
  for (int i = 0; i < kItems; ++i) ASSERT_EQ(seen[i], 1) << i;
}

// Taking runs: every item once, each worker's in order, the runs as long as the waiting
// items allow and no longer.
TEST(ParallelParts, TheRingGivesRunsOfItemsOnceAndInOrder) {
  constexpr int kItems = 20000, kWorkers = 6;
  WorkRing<int> ring(64, kWorkers);
  std::vector<std::vector<int>> taken(kWorkers);
  std::vector<std::thread> workers;
  for (int w = 0; w < kWorkers; ++w) {
    workers.emplace_back([&, w] {
      int run[8];
      for (std::size_t n; (n = ring.take(run, 8)) > 0;) {
        for (std::size_t k = 0; k < n; ++k) {
          if (k > 0) {
            EXPECT_EQ(run[k], run[k - 1] + 1);
          }
          taken[w].push_back(run[k]);
        }
      }
    });
  }
  for (int i = 0; i < kItems; ++i) {
    ring.put(i);
    if (i % 5000 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ring.close();
  for (std::thread& t : workers) t.join();
  std::vector<int> seen(kItems, 0);
  for (const std::vector<int>& items : taken) {
    for (std::size_t i = 0; i < items.size(); ++i) {
      ++seen[items[i]];
      if (i > 0) {
        EXPECT_LT(items[i - 1], items[i]);
      }
    }
  }
  for (int i = 0; i < kItems; ++i) ASSERT_EQ(seen[i], 1) << i;
}

TEST(ParallelParts, ARunIsAShareOfTheItemsWaiting) {
  WorkRing<int> ring(64, 2);  // two takers: a run is at most a quarter of those waiting
  for (int i = 0; i < 40; ++i) ring.put(i);
  int run[8];
  ASSERT_EQ(ring.take(run, 8), 8u);  // 40 waiting
  EXPECT_EQ(run[0], 0);
  EXPECT_EQ(run[7], 7);
  EXPECT_EQ(ring.take(run, 8), 8u);  // 32
  EXPECT_EQ(ring.take(run, 8), 6u);  // 24
  EXPECT_EQ(run[0], 16);
  EXPECT_EQ(ring.take(run, 8), 4u);  // 18
  EXPECT_EQ(ring.take(run, 2), 2u);  // 14, no more than asked
  EXPECT_EQ(ring.take(run, 8), 3u);  // 12
  for (int left = 9; left > 0; left -= static_cast<int>(ring.take(run, 8))) {
    EXPECT_GE(left, 1);
  }
  ring.close();
  EXPECT_EQ(ring.take(run, 8), 0u);
  EXPECT_EQ(run[0], 39);
}

// What input i writes: a line or none, now and then a message, a separator once lines
// were printed before, and every 97th a text longer than a part keeps back.
std::string lineOf(int i) { return i % 3 ? "line " + std::to_string(i) + "\n" : std::string(); }
std::string bigOf(int i) { return i % 97 == 5 ? std::string(70000, 'a' + i % 26) + "\n" : ""; }

TEST(ParallelParts, OutputKeepsInputOrderThroughASmallWindow) {
  constexpr int kInputs = 3000, kWorkers = 8;
  constexpr std::size_t kWindow = 4;
  TempFolder temp;
  std::FILE* out = std::fopen(temp.path("out.txt").c_str(), "wb");
  std::FILE* err = std::fopen(temp.path("err.txt").c_str(), "wb");
  ASSERT_TRUE(out && err);
  {
    OrderedOutput output(out, err, false, kWindow);
    struct Work {
      int input = 0;
      OutputPart* part = nullptr;
    };
    WorkRing<Work> ring(kWindow);
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w) {
      workers.emplace_back([&] {
        Work work;
        while (ring.take(&work)) {
          const int i = work.input;
          OutputPart& part = *work.part;
          if (i % 11 == 0) part.separatorIfAnyBefore("--\n");
          const std::string big = bigOf(i);
          if (!big.empty()) {
            part.write(big.substr(0, 40000));
            part.write(big.substr(40000));
          }
          if (i % 50 == 7) part.message("message " + std::to_string(i) + "\n");
          if (!lineOf(i).empty() || !big.empty()) part.linesPrinted();
          part.finish(lineOf(i));
        }
      });
    }
    for (int i = 0; i < kInputs; ++i) ring.put(Work{i, &output.open()});
    ring.close();
    for (std::thread& t : workers) t.join();
    EXPECT_TRUE(output.flush());
  }
  std::fclose(out);
  std::fclose(err);
  std::string expectedOut, expectedErr;
  bool anyLines = false;
  for (int i = 0; i < kInputs; ++i) {
    if (i % 11 == 0 && anyLines) expectedOut += "--\n";
    expectedOut += bigOf(i) + lineOf(i);
    if (i % 50 == 7) expectedErr += "message " + std::to_string(i) + "\n";
    if (!lineOf(i).empty() || !bigOf(i).empty()) anyLines = true;
  }
  EXPECT_TRUE(readFile(temp.path("out.txt")) == expectedOut);
  EXPECT_EQ(readFile(temp.path("err.txt")), expectedErr);
}

// Listings ahead of the walk, taken in the walk's order (the lister finding the inner
// folders itself) or out of it, expected or not, of folders that are there and of one
// that is not: each as listDirectory gives it.
TEST(ParallelParts, TheListerGivesWhatListingGives) {
  TempFolder temp;
  std::vector<std::string> top, walkOrder;
  for (int a = 0; a < 6; ++a) {
    top.push_back(temp.path("a" + std::to_string(a)));
    walkOrder.push_back(top.back());
    for (int b = 0; b < 12; ++b) {
      const std::string folder = "a" + std::to_string(a) + "/b" + std::to_string(b);
      std::filesystem::create_directories(temp.path(folder));
      for (int f = 0; f < b; ++f) temp.write(folder + "/f" + std::to_string(f), "x");
      walkOrder.push_back(temp.path(folder));
    }
  }
  std::sort(walkOrder.begin(), walkOrder.end());  // b10 and b11 before b2, as listed
  top.push_back(temp.path("missing"));
  walkOrder.push_back(top.back());
  const auto inner = [](const std::string& path, const std::vector<DirectoryEntry>& entries,
                        std::vector<std::string>* paths) {
    paths->clear();
    for (const DirectoryEntry& e : entries) {
      if (e.kind == FileKind::Directory) paths->push_back(path + "/" + e.name);
    }
  };
  const auto same = [](FolderLister& lister, const std::string& folder) {
    std::vector<DirectoryEntry> expected, got;
    int expectedError = 0, gotError = 0;
    const bool expectedOk = listDirectory(folder, &expected, &expectedError);
    EXPECT_EQ(lister.list(folder, &got, &gotError), expectedOk) << folder;
    EXPECT_EQ(gotError, expectedError) << folder;
    ASSERT_EQ(got.size(), expected.size()) << folder;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].name, expected[i].name);
      EXPECT_EQ(got[i].kind, expected[i].kind);
    }
  };
  for (unsigned threads : {1u, 4u}) {
    FolderLister lister(threads, inner);
    lister.expect(top);
    lister.expect({top[3]});  // expected twice: listed once
    for (const std::string& folder : walkOrder) same(lister, folder);
    same(lister, top[5]);              // taken before: listed again
    same(lister, temp.path("other"));  // never expected
  }
  for (unsigned threads : {1u, 4u}) {
    FolderLister lister(threads, inner);
    lister.expect(top);
    for (std::size_t i = 0; i < walkOrder.size(); i += 2) same(lister, walkOrder[i]);
    for (std::size_t i = 1; i < walkOrder.size(); i += 2) same(lister, walkOrder[i]);
  }
  FolderLister dropped(2, inner);
  dropped.expect(top);  // never taken: the lister still ends
}

}  // namespace
}  // namespace vorlex::test
