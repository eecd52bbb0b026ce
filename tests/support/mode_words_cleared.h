// Clears the process-wide mode words for the life of a test fixture and puts the earlier
// values back afterwards.
#pragma once

#include "exports/export_state.h"

namespace vorlex::test {

class ModeWordsCleared {
 public:
  ModeWordsCleared() : saved_(g_exports.modes) { g_exports.modes = ModeWords{}; }
  ~ModeWordsCleared() { g_exports.modes = saved_; }
  ModeWordsCleared(const ModeWordsCleared&) = delete;
  ModeWordsCleared& operator=(const ModeWordsCleared&) = delete;

 private:
  ModeWords saved_;
};

}  // namespace vorlex::test
