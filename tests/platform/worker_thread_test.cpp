// WorkerThread: bodies run on threads of their own, each on a stack of its own as deep
// as the system's default, and a joined thread's stack serves the next thread.
#include "platform/worker_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <thread>
#include <vector>

namespace {

using vorlex::platform::WorkerThread;

// Starts n threads that each record where their stack lies and wait until all have
// started (so that they run at the same time), then joins them.
std::vector<uintptr_t> stacksOfThreadsTogether(int n) {
  std::vector<uintptr_t> where(static_cast<std::size_t>(n));
  std::atomic<int> started{0};
  std::vector<std::unique_ptr<WorkerThread>> threads;
  for (int i = 0; i < n; ++i) {
    threads.push_back(std::make_unique<WorkerThread>([&, i] {
      volatile char local = 0;
      where[static_cast<std::size_t>(i)] = reinterpret_cast<uintptr_t>(&local);
      started.fetch_add(1);
      while (started.load() < n) std::this_thread::yield();
    }));
  }
  for (const auto& t : threads) t->join();
  return where;
}

TEST(WorkerThread, RunsEachBodyOnAStackOfItsOwn) {
  const std::vector<uintptr_t> where = stacksOfThreadsTogether(12);
  const std::set<uintptr_t> distinct(where.begin(), where.end());
  EXPECT_EQ(distinct.size(), where.size());
  for (uintptr_t a : where) EXPECT_NE(a, 0u);
}

#ifndef _WIN32
TEST(WorkerThread, AJoinedThreadsStackServesTheNext) {
  const std::vector<uintptr_t> first = stacksOfThreadsTogether(8);
  const std::vector<uintptr_t> second = stacksOfThreadsTogether(8);
  // Each thread of the second round runs within 1 MiB of where one of the first ran.
  for (uintptr_t a : second) {
    bool near = false;
    for (uintptr_t b : first) near = near || (a > b ? a - b : b - a) < (1u << 20);
    EXPECT_TRUE(near) << std::hex << a;
  }
}
#endif

#ifndef _WIN32
// A body that fills 2 MiB of its stack (a recursion of that depth, as a deeply nested
// pattern may make; Windows gives its threads less).
void fillStack(int depth, std::atomic<uint64_t>* sum) {
  char frame[4096];
  std::memset(frame, depth & 0x7F, sizeof frame);
  sum->fetch_add(static_cast<unsigned char>(frame[depth % sizeof frame]));
  if (depth > 0) fillStack(depth - 1, sum);
}

TEST(WorkerThread, GivesAStackAsDeepAsTheSystemsDefault) {
  std::atomic<uint64_t> sum{0};
  WorkerThread deep([&] { fillStack(512, &sum); });
  deep.join();
  EXPECT_GT(sum.load(), 0u);
}
#endif

TEST(WorkerThread, JoinsOnceAndWhenDestroyed) {
  std::atomic<int> runs{0};
  {
    WorkerThread t([&] { runs.fetch_add(1); });
    t.join();
    t.join();
  }
  {
    WorkerThread t([&] { runs.fetch_add(1); });
  }
  EXPECT_EQ(runs.load(), 2);
}

}  // namespace
