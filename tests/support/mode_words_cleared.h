// Clears the process-wide mode words for the life of a test fixture and puts the earlier
// values back afterwards.
#pragma once

#include "frame/mode_words.h"

namespace vorlex::test {

class ModeWordsCleared {
 public:
  ModeWordsCleared() : saved_(g_modes) { g_modes = ModeWords{}; }
  ~ModeWordsCleared() { g_modes = saved_; }
  ModeWordsCleared(const ModeWordsCleared&) = delete;
  ModeWordsCleared& operator=(const ModeWordsCleared&) = delete;

 private:
  ModeWords saved_;
};

}  // namespace vorlex::test
