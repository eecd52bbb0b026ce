// The internal setters of the mode words.
#include "frame/mode_words.h"

namespace vorlex {

// Writes g_modes without a lock, so callers must not change the words while another thread
// searches. Returns the value just stored.
int32_t setCompareFlags(int32_t value) { return g_modes.compareFlags = value; }
int32_t orCompareFlags(int32_t bits) { return g_modes.compareFlags |= bits; }
// Passing 0 reads the flags unchanged; with flags 6, passing 4 leaves 2.
int32_t clearCompareFlags(int32_t bits) {
  if (bits != 0) g_modes.compareFlags &= ~bits;
  return g_modes.compareFlags;
}
int32_t setLineNumberMode(int32_t value) { return g_modes.lineNumberMode = value; }
int32_t setLogicalLineMode(int32_t value) { return g_modes.logicalLineMode = value; }
int32_t getLogicalLineMode() { return g_modes.logicalLineMode; }

}  // namespace vorlex
