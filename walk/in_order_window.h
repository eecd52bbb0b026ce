// InOrderWindow: results made on many threads and taken on one thread in the order
// their places were opened, for a walk searched on threads (walk/threaded_walk.h) whose
// results go to one thread in the walk's order. One thread opens places 0, 1, 2 ... (it
// waits while the window holds `capacity` places not yet released), any thread finishes a
// place once its result is made, and one thread takes them in order, each when it is
// finished (several may be given out before they are released). Place n lives in slot
// n % capacity, whose round tells how far it is: 2n free for place n, 2n + 1 finished;
// releasing it frees the slot for place n + capacity. A thread that waits spins briefly,
// then sleeps until the slot it waits for moves on (and only that move wakes it).
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/spin_pause.h"

namespace vorlex {

template <typename T>
class InOrderWindow {
 public:
  explicit InOrderWindow(std::size_t capacity) : slots_(capacity < 1 ? 1 : capacity) {
    for (std::size_t i = 0; i < slots_.size(); ++i) slots_[i].round.store(2 * i);
  }
  InOrderWindow(const InOrderWindow&) = delete;
  InOrderWindow& operator=(const InOrderWindow&) = delete;

  // The result of the next place (its number in *place), for the opening thread to fill
  // in or hand to the thread that finishes it, valid until that place is taken. Waits
  // while the window is full; null once abandoned.
  T* open(uint64_t* place) {
    const uint64_t n = opened_.load(std::memory_order_relaxed);
    Slot& slot = slots_[n % slots_.size()];
    waitFor(opener_, openerWaits_, n,
            [&] { return slot.round.load() == 2 * n || abandoned_.load(); });
    if (abandoned_.load()) return nullptr;
    *place = n;
    opened_.store(n + 1);
    return &slot.value;
  }
  // The result of place (opened) is made: it may be taken. Any thread.
  void finish(uint64_t place) {
    slots_[place % slots_.size()].round.store(2 * place + 1);
    wake(taker_, takerWaits_, place);
  }
  // No more places are opened (the opening thread).
  void close() {
    closed_.store(true);
    wake(taker_, takerWaits_, kAny);
  }
  // The result of the next place in order not yet given out, once finished; null when the
  // window is closed and every place opened has been given out. The pointer is valid until
  // release() frees its place.
  T* next() {
    const uint64_t n = given_;
    Slot& slot = slots_[n % slots_.size()];
    waitFor(taker_, takerWaits_, n, [&] {
      return slot.round.load() == 2 * n + 1 || (closed_.load() && opened_.load() == n);
    });
    return give(n);
  }
  // The same without waiting: null also while the next place is not finished.
  T* ready() { return give(given_); }
  // The oldest result given out and not yet released is done with: its slot is free for
  // a later place.
  void release() {
    Slot& slot = slots_[taken_ % slots_.size()];
    slot.round.store(2 * (taken_ + slots_.size()));
    wake(opener_, openerWaits_, taken_ + slots_.size());
    ++taken_;
  }
  // The taking thread takes no more: open() returns null from now on.
  void abandon() {
    abandoned_.store(true);
    wake(opener_, openerWaits_, kAny);
  }

 private:
  struct Slot {
    T value;
    std::atomic<uint64_t> round{0};
  };

  T* give(uint64_t n) {
    Slot& slot = slots_[n % slots_.size()];
    if (slot.round.load() != 2 * n + 1) return nullptr;
    ++given_;
    return &slot.value;
  }

  static constexpr uint64_t kNone = ~uint64_t{0}, kAny = kNone - 1;
  // One of the two threads that wait (the opener, the taker) and the place it sleeps for.
  struct Sleeper {
    std::mutex lock;
    std::condition_variable moved;
  };

  // Waits until ready() holds, for place: spins for kSpinTime, then sleeps with *waits set
  // to place, so that only the move of that place wakes it. The sleeper sets *waits under
  // its lock before it looks again, and the mover sets the round before it reads *waits:
  // either the sleeper sees the move or the mover sees the sleeper.
  template <typename Ready>
  void waitFor(Sleeper& sleeper, std::atomic<uint64_t>& waits, uint64_t place, Ready ready) {
    const auto start = std::chrono::steady_clock::now();
    for (int spins = 0;; ++spins) {
      if (ready()) return;
      if (spins % 16 == 15 && std::chrono::steady_clock::now() - start > kSpinTime) break;
      platform::spinPause();
    }
    std::unique_lock<std::mutex> guard(sleeper.lock);
    waits.store(place);
    sleeper.moved.wait(guard, ready);
    waits.store(kNone);
  }
  // Wakes the sleeper when it sleeps for place (kAny: whatever it sleeps for).
  void wake(Sleeper& sleeper, std::atomic<uint64_t>& waits, uint64_t place) {
    const uint64_t waited = waits.load();
    if (waited == kNone || (place != kAny && waited != place)) return;
    std::lock_guard<std::mutex> guard(sleeper.lock);
    sleeper.moved.notify_all();
  }

  // Long enough for a search thread to finish a small file, short against a sleep.
  static constexpr std::chrono::microseconds kSpinTime{20};

  std::vector<Slot> slots_;
  std::atomic<uint64_t> opened_{0};  // written by the opening thread
  uint64_t given_ = 0;               // the taking thread's own: places given out
  uint64_t taken_ = 0;               // and released
  std::atomic<bool> closed_{false}, abandoned_{false};
  Sleeper opener_, taker_;
  std::atomic<uint64_t> openerWaits_{kNone}, takerWaits_{kNone};
};

}  // namespace vorlex
