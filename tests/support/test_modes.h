// The folds and line modes the engine's tests search under. The engine takes them as
// arguments (a Normalizer, SearchSettings, a sink's line numbers); the tests' helpers and
// their reference implementations read them from here, one set for the test program, so
// that a test sets them once for a scope. The exports' own mode words are for the
// exports' tests alone (support/export_modes.h).
#pragma once

#include <cstdint>

#include "chars/normalize.h"

namespace vorlex::testing {

struct TestModes {
  int32_t compareFlags = 0;  // CompareFlags bits (chars/normalize.h)
  int32_t lineNumbers = 0;   // nonzero: whole-line hits carry their line number
  int32_t logicalLines = 0;  // pattern dialect: nonzero whole lines, 0 cut-out matches
};

// The test program's modes, all 0 at the start. Tests run on one thread.
inline TestModes& testModes() {
  static TestModes modes;
  return modes;
}

// The normalization of the modes' CompareFlags.
inline const Normalizer& testNormalizer() { return Normalizer::forFlags(testModes().compareFlags); }

// Sets the modes for the length of a scope and puts the earlier ones back after it.
class ModeScope {
 public:
  explicit ModeScope(int32_t compareFlags, int32_t lineNumbers = 0, int32_t logicalLines = 0)
      : saved_(testModes()) {
    testModes() = TestModes{compareFlags, lineNumbers, logicalLines};
  }
  ~ModeScope() { testModes() = saved_; }
  ModeScope(const ModeScope&) = delete;
  ModeScope& operator=(const ModeScope&) = delete;

 private:
  TestModes saved_;
};

// Sets CompareFlags alone for the length of a scope.
class CompareFlagsScope {
 public:
  explicit CompareFlagsScope(int32_t flags) : saved_(testModes().compareFlags) {
    testModes().compareFlags = flags;
  }
  ~CompareFlagsScope() { testModes().compareFlags = saved_; }
  CompareFlagsScope(const CompareFlagsScope&) = delete;
  CompareFlagsScope& operator=(const CompareFlagsScope&) = delete;

 private:
  int32_t saved_;
};

}  // namespace vorlex::testing
