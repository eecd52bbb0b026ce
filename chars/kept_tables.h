// KeptTables: a fixed number of slots, each holding a table that is built on first use,
// shared by every thread, and freed when the module's static objects are destroyed: when
// the library is unloaded (dlclose, FreeLibrary) or the process ends. A host that loads
// and unloads the library again and again so gets back what each load built.
#pragma once

#include <atomic>
#include <cstddef>

namespace vorlex {

template <typename Table, std::size_t Count>
class KeptTables {
 public:
  constexpr KeptTables() = default;
  ~KeptTables() {
    for (std::atomic<const Table*>& slot : slots_) {
      delete slot.exchange(nullptr, std::memory_order_acq_rel);
    }
  }
  KeptTables(const KeptTables&) = delete;
  KeptTables& operator=(const KeptTables&) = delete;

  // The table of slot i (below Count), which build() makes (with new) when the slot is
  // still empty. Any thread may call this at any time; two first callers may both build
  // the table, and the one that comes second keeps the other's and deletes its own. The
  // table lives until the slots are destroyed.
  template <typename Build>
  const Table& get(std::size_t i, Build build) {
    std::atomic<const Table*>& slot = slots_[i];
    const Table* table = slot.load(std::memory_order_acquire);
    if (table) return *table;
    const Table* built = build();
    if (slot.compare_exchange_strong(table, built, std::memory_order_acq_rel)) return *built;
    delete built;
    return *table;
  }

 private:
  std::atomic<const Table*> slots_[Count] = {};
};

}  // namespace vorlex
