// The SIGBUS handler and the table of guarded mappings (platform/mapping_guard.h).
#ifndef _WIN32
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <mutex>

#include "platform/mapping_guard.h"

namespace vorlex::platform {

namespace {

// A guard claims a free slot of one fixed table and publishes its range there; the SIGBUS handler
// looks the faulting address up in that table, lays zero pages over the rest of the range and sets
// the slot's flag, which cutShort() reads back. The fields are atomic because a fault on one
// thread may read them while another thread claims or frees a slot.
struct Slot {
  std::atomic<bool> taken{false};
  std::atomic<uintptr_t> begin{0}, end{0};  // end 0: no range (yet)
  std::atomic<bool> cutShort{false};
};

Slot slots[MappingGuard::kSlots];
uintptr_t pageSize = 0;
struct sigaction previous;

void onBusError(int signal, siginfo_t* info, void* context) {
  const uintptr_t at = reinterpret_cast<uintptr_t>(info->si_addr);
  for (Slot& slot : slots) {
    const uintptr_t begin = slot.begin.load(std::memory_order_acquire);
    const uintptr_t end = slot.end.load(std::memory_order_acquire);
    if (at < begin || at >= end) continue;
    // MAP_FIXED needs a page-aligned address: with 4096-byte pages, 0x12345 becomes 0x12000. Pages
    // before it keep the file's bytes.
    const uintptr_t page = at & ~(pageSize - 1);
    void* zeros = mmap(reinterpret_cast<void*>(page), end - page, PROT_READ,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
    if (zeros == MAP_FAILED) break;
    slot.cutShort.store(true, std::memory_order_relaxed);
    return;
  }
  // Not a guarded mapping's fault: what was there before takes it.
  if (previous.sa_flags & SA_SIGINFO) {
    previous.sa_sigaction(signal, info, context);
    return;
  }
  // SIG_DFL and SIG_IGN are markers, not functions to call, so both go on to the default action.
  if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
    previous.sa_handler(signal);
    return;
  }
  // The default action: the read faults again once the handler is gone, and ends the
  // process as it would have.
  struct sigaction fallback = {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(SIGBUS, &fallback, nullptr);
}

bool installHandler() {
  static std::once_flag once;
  static bool installed = false;
  // Installing twice would store onBusError itself in previous, and a foreign fault would then
  // call it without end.
  std::call_once(once, [] {
    const long size = sysconf(_SC_PAGESIZE);
    if (size <= 0) return;
    // Set before sigaction, since the handler needs it from its first fault on.
    pageSize = static_cast<uintptr_t>(size);
    struct sigaction action = {};
    action.sa_sigaction = onBusError;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    installed = sigaction(SIGBUS, &action, &previous) == 0;
  });
  return installed;
}

}  // namespace

MappingGuard::MappingGuard(const void* begin, std::size_t size) {
  if (!installHandler() || size == 0) return;
  for (int i = 0; i < kSlots; ++i) {
    bool expected = false;
    if (!slots[i].taken.compare_exchange_strong(expected, true)) continue;
    const uintptr_t from = reinterpret_cast<uintptr_t>(begin);
    slots[i].cutShort.store(false, std::memory_order_relaxed);
    slots[i].begin.store(from, std::memory_order_release);
    // Stored last: while end is 0, the handler's range test passes over the slot.
    slots[i].end.store(from + size, std::memory_order_release);
    slot_ = i;
    return;
  }
}

MappingGuard::~MappingGuard() {
  if (slot_ < 0) return;
  Slot& slot = slots[slot_];
  slot.end.store(0, std::memory_order_release);
  slot.begin.store(0, std::memory_order_release);
  // Released last, so that these stores cannot wipe the range of the slot's next owner.
  slot.taken.store(false, std::memory_order_release);
}

bool MappingGuard::cutShort() const {
  return slot_ >= 0 && slots[slot_].cutShort.load(std::memory_order_relaxed);
}

}  // namespace vorlex::platform
#endif
