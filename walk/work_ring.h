// WorkRing: the inputs of the walk on their way to the workers. One thread (the walk)
// puts items in; any number of workers take them, each item once, in the order they were
// put. A ring of slots and two counters: putting stores the item and counts it, taking
// claims the next counts with a compare-and-swap, and each slot tells by its round whether
// it is free or full, so no lock is met while items are waiting. A worker may take a run
// of items at once when many wait (a share of them small enough that every worker finds
// some). A worker that finds none spins briefly, then sleeps until some more wait or the
// ring is closed.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/spin_pause.h"

namespace vorlex {

template <typename T>
class WorkRing {
 public:
  // capacity: the most items put and not yet taken; takers: how many workers take.
  explicit WorkRing(std::size_t capacity, std::size_t takers = 1)
      : slots_(capacity < 1 ? 1 : capacity), wakeBacklog_(std::min<uint64_t>(16, slots_.size())),
        takers_(takers < 1 ? 1 : takers) {
    for (std::size_t i = 0; i < slots_.size(); ++i) slots_[i].round.store(i);
  }

  // Puts a copy of item in (the putting thread only). When the ring is full it waits for
  // the oldest item to be taken. Items are copied in and out rather than moved, so that
  // a slot's and a taker's strings keep their memory from item to item.
  void put(const T& item) {
    const uint64_t n = put_.load(std::memory_order_relaxed);
    Slot& slot = slots_[n % slots_.size()];
    while (slot.round.load() != n) {
      if (sleepers_.load() > 0) wakeOne();
      std::this_thread::yield();
    }
    slot.item = item;
    slot.round.store(n + 1);
    put_.store(n + 1);
    // A sleeping worker is woken only when no worker is awake to take the item and wake
    // others, and for a few items waiting: waking costs the putting thread more than a
    // worker gains from taking one item.
    if (awake_.load() == 0 && sleepers_.load() > 0 && n + 1 - taken_.load() >= wakeBacklog_)
      wakeOne();
  }
  // No more items come; workers take what is left and then stop.
  void close() {
    closed_.store(true);
    std::lock_guard<std::mutex> guard(lock_);
    more_.notify_all();
  }
  // Takes the next item into *item; false when the ring is closed and empty.
  bool take(T* item) { return take(item, 1) == 1; }
  // Takes the next items into items[0, n), n at most most and no more than one in twice
  // the takers of those waiting (at least one); 0 when the ring is closed and empty.
  std::size_t take(T* items, std::size_t most) {
    Awake awake(awake_);
    std::chrono::steady_clock::time_point spinStart{};
    for (int spins = 0;; ++spins) {
      uint64_t n = taken_.load();
      for (uint64_t put; (put = put_.load()) > n;) {
        const uint64_t k =
            std::max<uint64_t>(1, std::min<uint64_t>(most, (put - n) / (2 * takers_)));
        if (taken_.compare_exchange_weak(n, n + k)) {
          // Many waiting: a worker woken wakes the next, not the putting thread.
          if (put_.load() - n >= 2 * wakeBacklog_ && sleepers_.load() > 0) wakeOne();
          for (uint64_t i = 0; i < k; ++i) {
            Slot& slot = slots_[(n + i) % slots_.size()];
            items[i] = slot.item;
            slot.round.store(n + i + slots_.size());  // free for the item of the next round
          }
          return static_cast<std::size_t>(k);
        }
      }
      if (closed_.load() && taken_.load() >= put_.load()) return 0;
      if (spins < kSpinsBeforeClock || spins % 16 != 0 || spinning(&spinStart)) {
        platform::spinPause();
        continue;
      }
      std::unique_lock<std::mutex> guard(lock_);
      sleepers_.fetch_add(1);
      awake_.fetch_sub(1);  // after counting itself asleep, before looking at put_
      more_.wait(guard, [&] { return taken_.load() < put_.load() || closed_.load(); });
      awake_.fetch_add(1);
      sleepers_.fetch_sub(1);
      spins = 0;
      spinStart = {};
    }
  }

 private:
  // Counts a worker in take() as awake while it is there and not asleep.
  struct Awake {
    explicit Awake(std::atomic<int>& n) : n_(n) { n_.fetch_add(1); }
    ~Awake() { n_.fetch_sub(1); }
    std::atomic<int>& n_;
  };
  void wakeOne() {
    std::lock_guard<std::mutex> guard(lock_);
    more_.notify_one();
  }

  // A worker that finds the ring empty spins for kSpinTime before it sleeps: long enough
  // for the walk to come back from listing a small folder, short against the time a
  // sleeper takes to wake. The clock is read only after the first few pauses (a pause
  // takes from a few to some tens of nanoseconds, by processor), and then every 16th.
  static constexpr int kSpinsBeforeClock = 64;
  static constexpr std::chrono::microseconds kSpinTime{20};
  // Whether a worker spinning since *start (set now when unset) spins on.
  static bool spinning(std::chrono::steady_clock::time_point* start) {
    const auto now = std::chrono::steady_clock::now();
    if (*start == std::chrono::steady_clock::time_point{}) *start = now;
    return now - *start < kSpinTime;
  }

  struct Slot {
    T item;
    // n: free for item n; n + 1: holds item n.
    std::atomic<uint64_t> round{0};
  };
  std::vector<Slot> slots_;
  const uint64_t wakeBacklog_;  // items waiting that make put() wake a worker
  const uint64_t takers_;
  std::atomic<uint64_t> put_{0}, taken_{0};
  std::atomic<bool> closed_{false};
  std::atomic<int> sleepers_{0};
  std::atomic<int> awake_{0};  // workers in take() not asleep
  std::mutex lock_;
  std::condition_variable more_;
};

}  // namespace vorlex
