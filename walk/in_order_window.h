// InOrderWindow: results made on many threads and taken on one thread in the order
// their places were opened, for a walk searched on threads (walk/threaded_walk.h) whose
// results go to one thread in the walk's order. One thread opens places 0, 1, 2 ... (it
// waits while the window holds `capacity` places not yet taken), any thread finishes a
// place once its result is made, and one thread takes them in order, each when it is
// finished (several may be given out before they are released). Place n lives in slot
// n % capacity, whose round tells how far it is: 2n free for place n, 2n + 1 finished;
// releasing it frees the slot for place n + capacity. A thread
// that waits spins briefly, then sleeps until the slot it waits for moves on.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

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
    waitFor([&] { return slot.round.load() == 2 * n || abandoned_.load(); });
    if (abandoned_.load()) return nullptr;
    *place = n;
    opened_.store(n + 1);
    return &slot.value;
  }
  // The result of place (opened) is made: it may be taken. Any thread.
  void finish(uint64_t place) {
    slots_[place % slots_.size()].round.store(2 * place + 1);
    wake();
  }
  // No more places are opened (the opening thread).
  void close() {
    closed_.store(true);
    wake();
  }
  // The result of the next place in order not yet given out, once finished; null when the
  // window is closed and every place opened has been given out. The pointer is valid until
  // release() frees its place.
  T* next() {
    const uint64_t n = given_;
    Slot& slot = slots_[n % slots_.size()];
    waitFor(
        [&] { return slot.round.load() == 2 * n + 1 || (closed_.load() && opened_.load() == n); });
    return give(n);
  }
  // The same without waiting: null also while the next place is not finished.
  T* ready() { return give(given_); }
  // The oldest result given out and not yet released is done with: its slot is free for
  // a later place.
  void release() {
    Slot& slot = slots_[taken_ % slots_.size()];
    slot.round.store(2 * (taken_ + slots_.size()));
    ++taken_;
    wake();
  }
  // The taking thread takes no more: open() returns null from now on.
  void abandon() {
    abandoned_.store(true);
    wake();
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

  // Waits until ready() holds.
  template <typename Ready>
  void waitFor(Ready ready) {
    for (int spins = 0; spins < kSpins; ++spins) {
      if (ready()) return;
      pause();
    }
    std::unique_lock<std::mutex> guard(lock_);
    sleepers_.fetch_add(1);
    moved_.wait(guard, ready);
    sleepers_.fetch_sub(1);
  }
  // After a round, the count or a flag moved: wakes those waiting, if any. A waiter counts
  // itself under the lock before it looks again, so it either sees the move or is woken.
  void wake() {
    if (sleepers_.load() == 0) return;
    std::lock_guard<std::mutex> guard(lock_);
    moved_.notify_all();
  }

  static constexpr int kSpins = 4000;  // some tens of microseconds
  static void pause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
  }

  std::vector<Slot> slots_;
  std::atomic<uint64_t> opened_{0};  // written by the opening thread
  uint64_t given_ = 0;               // the taking thread's own: places given out
  uint64_t taken_ = 0;               // and released
  std::atomic<bool> closed_{false}, abandoned_{false};
  std::atomic<int> sleepers_{0};
  std::mutex lock_;
  std::condition_variable moved_;
};

}  // namespace vorlex
