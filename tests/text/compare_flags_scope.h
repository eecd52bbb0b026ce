// Sets CompareFlags for the length of a scope and puts the old value back after it.
#pragma once

#include <cstdint>

#include "exports/export_state.h"

namespace vorlex::testing {

class CompareFlagsScope {
 public:
  explicit CompareFlagsScope(int32_t flags) : saved_(g_exports.modes.compareFlags) {
    setCompareFlags(flags);
  }
  ~CompareFlagsScope() { setCompareFlags(saved_); }
  CompareFlagsScope(const CompareFlagsScope&) = delete;
  CompareFlagsScope& operator=(const CompareFlagsScope&) = delete;

 private:
  int32_t saved_;
};

}  // namespace vorlex::testing
