// The normalization the exports' searches would use now: the table of the exports'
// CompareFlags, for tests that set the flags through the mode-word exports and then
// call the engine's own functions.
#pragma once

#include "chars/normalize.h"
#include "exports/export_state.h"

namespace vorlex::testing {

inline const Normalizer& exportNormalizer() {
  return Normalizer::forFlags(g_exports.modes.compareFlags);
}

}  // namespace vorlex::testing
