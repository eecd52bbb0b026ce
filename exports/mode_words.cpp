// The internal setters of the mode words.
#include "exports/mode_words.h"

#include "exports/export_state.h"

namespace vorlex {

// Like the other setters here, takes no lock itself: the exports call it inside guardedCall. The
// result is the new value, not the previous one.
int32_t setCompareFlags(int32_t value) { return g_exports.modes.compareFlags = value; }
int32_t orCompareFlags(int32_t bits) { return g_exports.modes.compareFlags |= bits; }
// With flags 7, clearing 2 leaves and returns 5.
int32_t clearCompareFlags(int32_t bits) {
  if (bits != 0) g_exports.modes.compareFlags &= ~bits;
  return g_exports.modes.compareFlags;
}
int32_t setLineNumberMode(int32_t value) { return g_exports.modes.lineNumberMode = value; }
int32_t setLogicalLineMode(int32_t value) { return g_exports.modes.logicalLineMode = value; }
int32_t getLogicalLineMode() { return g_exports.modes.logicalLineMode; }

}  // namespace vorlex
