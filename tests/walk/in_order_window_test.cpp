// The window that puts results made on several threads back in the order they were
// opened: through a window of a few slots (reused many times over), with places
// finished out of order; and abandoning it frees an opener that waits for room.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "support/temp_folder.h"
#include "walk/in_order_window.h"
#include "walk/threaded_walk.h"

namespace vorlex::test {
namespace {

TEST(InOrderWindowThreads, PlacesFinishedOutOfOrderAreTakenInOrder) {
  constexpr int kPlaces = 5000, kWorkers = 6;
  InOrderWindow<int> window(4);
  WorkRing<std::pair<int*, uint64_t>> ring(4);
  std::vector<std::thread> workers;
  for (int w = 0; w < kWorkers; ++w) {
    workers.emplace_back([&] {
      std::pair<int*, uint64_t> job;
      while (ring.take(&job)) {
        // Some results take longer, so that later places are often finished first.
        if (job.second % 7 == 3) std::this_thread::sleep_for(std::chrono::microseconds(50));
        *job.first = static_cast<int>(job.second) * 3;
        window.finish(job.second);
      }
    });
  }
  std::thread opener([&] {
    for (int i = 0; i < kPlaces; ++i) {
      uint64_t place = 0;
      int* value = window.open(&place);  // waits while four places are open
      ASSERT_NE(value, nullptr);
      ASSERT_EQ(place, static_cast<uint64_t>(i));
      ring.put({value, place});
    }
    ring.close();
    window.close();
  });
  int taken = 0;
  while (const int* value = window.next()) {
    ASSERT_EQ(*value, taken * 3);
    window.release();
    ++taken;
  }
  opener.join();
  for (std::thread& t : workers) t.join();
  EXPECT_EQ(taken, kPlaces);
}

TEST(InOrderWindowThreads, AbandoningFreesAnOpenerWaitingForRoom) {
  InOrderWindow<int> window(2);
  std::atomic<int> opened{0};
  std::thread opener([&] {
    uint64_t place = 0;
    while (int* value = window.open(&place)) {
      *value = 1;
      window.finish(place);
      opened.fetch_add(1);
    }
    window.close();
  });
  ASSERT_NE(window.next(), nullptr);
  window.release();
  while (opened.load() < 3) std::this_thread::yield();  // the window is full again
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  window.abandon();
  opener.join();
  EXPECT_EQ(opened.load(), 3);
}

// Every file of a walk reaches a worker once, whatever the number of workers.
TEST(InOrderWindowThreads, TheThreadedWalkSearchesEveryItemOnce) {
  TempFolder temp;
  for (int i = 0; i < 500; ++i) temp.write("f" + std::to_string(i), "x");
  WalkOptions options;
  options.directories = DirectoryAction::Recurse;
  for (unsigned workers : {1u, 3u}) {
    FileWalk walk(options, [](const WalkProblem&) {});
    const std::vector<std::string> operands{temp.root()};
    std::vector<std::atomic<int>> seen(500);
    std::atomic<unsigned> started{0};
    WalkThreads how;
    how.workers = workers;
    how.window = 3;
    how.listers = 2;
    walkOnThreads<std::string>(
        walk, operands, how,
        [](const WalkItem& item, std::string& job) {
          job = item.path.substr(item.path.find_last_of("/\\") + 2);
          return true;
        },
        [&](unsigned) {
          started.fetch_add(1);
          return [&](std::string& job) { seen[std::stoi(job)].fetch_add(1); };
        });
    EXPECT_EQ(started.load(), workers);
    for (int i = 0; i < 500; ++i) EXPECT_EQ(seen[i].load(), 1) << i;
  }
}

}  // namespace
}  // namespace vorlex::test
