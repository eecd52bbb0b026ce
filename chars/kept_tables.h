// KeptTables: a fixed number of slots, each holding a table that is built on first use,
// shared by every thread, and freed when the module's static objects are destroyed: when
// the library is unloaded (dlclose, FreeLibrary) or the process ends. A host that loads
// and unloads the library again and again so gets back what each load built.
//
// The tables built are also chained in a list, so that destruction visits only them: a
// process builds one or two of the thousands of slots, and walking every slot at exit
// would cost more than the search of a small file.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>

namespace vorlex {

template <typename Table, std::size_t Count>
class KeptTables {
 public:
  constexpr KeptTables() = default;
  ~KeptTables() {
    for (Built* b = built_.exchange(nullptr, std::memory_order_acquire); b;) {
      Built* next = b->next;
      delete b->table;
      delete b;
      b = next;
    }
  }
  KeptTables(const KeptTables&) = delete;
  KeptTables& operator=(const KeptTables&) = delete;

  // The table of slot i (below Count), which build() makes (with new) when the slot is
  // still empty. Any thread may call this at any time; two first callers may both build
  // the table, and the one that comes second keeps the other's and deletes its own. The
  // table lives until the slots are destroyed. Throws what build() or new throws, and then
  // keeps nothing.
  template <typename Build>
  const Table& get(std::size_t i, Build build) {
    std::atomic<const Table*>& slot = slots_[i];
    const Table* table = slot.load(std::memory_order_acquire);
    if (table) return *table;
    std::unique_ptr<Built> node(new Built);
    std::unique_ptr<const Table> made(build());
    if (!slot.compare_exchange_strong(table, made.get(), std::memory_order_acq_rel)) {
      return *table;
    }
    node->table = made.release();
    node->next = built_.load(std::memory_order_relaxed);
    Built* const pushed = node.release();
    while (!built_.compare_exchange_weak(pushed->next, pushed, std::memory_order_release,
                                         std::memory_order_relaxed)) {
    }
    return *pushed->table;
  }

 private:
  struct Built {
    const Table* table = nullptr;
    Built* next = nullptr;
  };
  std::atomic<const Table*> slots_[Count] = {};
  std::atomic<Built*> built_{nullptr};
};

}  // namespace vorlex
