// The exports' mode words for the length of a scope, for the tests of the exports: set
// through their setters as the mode-word exports set them, and copied into the test modes
// (support/test_modes.h), so that the reference implementations the tests compare the
// exports with search under the same folds.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "exports/export_state.h"
#include "support/temp_folder.h"
#include "support/test_modes.h"

namespace vorlex::test {

class ExportModeScope {
 public:
  ExportModeScope(int32_t compareFlags, int32_t lineNumbers, int32_t logicalLines)
      : saved_(g_exports.modes), mirrored_(compareFlags, lineNumbers, logicalLines) {
    setCompareFlags(compareFlags);
    setLineNumberMode(lineNumbers);
    setLogicalLineMode(logicalLines);
  }
  ~ExportModeScope() {
    setCompareFlags(saved_.compareFlags);
    setLineNumberMode(saved_.lineNumberMode);
    setLogicalLineMode(saved_.logicalLineMode);
  }
  ExportModeScope(const ExportModeScope&) = delete;
  ExportModeScope& operator=(const ExportModeScope&) = delete;

 private:
  ModeWords saved_;
  vorlex::testing::ModeScope mirrored_;
};

// The exports' CompareFlags alone for the length of a scope, copied into the test modes.
class ExportFlagsScope {
 public:
  explicit ExportFlagsScope(int32_t flags)
      : saved_(g_exports.modes.compareFlags), mirrored_(flags) {
    setCompareFlags(flags);
  }
  ~ExportFlagsScope() { setCompareFlags(saved_); }
  ExportFlagsScope(const ExportFlagsScope&) = delete;
  ExportFlagsScope& operator=(const ExportFlagsScope&) = delete;

 private:
  int32_t saved_;
  vorlex::testing::CompareFlagsScope mirrored_;
};

// Sets the exports' CompareFlags and the test modes' alike, for the programs that hold
// the exports to the reference implementations.
inline void setCompareFlagsEverywhere(int32_t flags) {
  setCompareFlags(flags);
  vorlex::testing::testModes().compareFlags = flags;
}

// A test of the exports whose mode words start at 0 and are put back afterwards.
class ExportSearchTest : public ::testing::Test {
 protected:
  ExportModeScope modes_{0, 0, 0};
  TempFolder folder_;
};

}  // namespace vorlex::test
