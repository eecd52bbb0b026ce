// Reading a carried run on NUL-terminated text, out of line: the loops that call it meet
// a run's first byte seldom and stay small without it.
#include "chars/carried_run.h"

namespace vorlex {

uint32_t carriedValueAfterLead(const unsigned char* s) {
  for (std::size_t k = 1; k < kCarriedRunSize; ++k) {
    if (s[k] == 0) return kNotCarried;
  }
  return carriedValue(reinterpret_cast<const char*>(s), kCarriedRunSize);
}

}  // namespace vorlex
