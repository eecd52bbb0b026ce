// The three process-wide mode words that steer the exports' searches, and their setters.
// They live in the exports' shared state (exports/export_state.h); a search takes them
// when it starts.
#pragma once

#include <cstdint>

namespace vorlex {

struct ModeWords {
  int32_t compareFlags = 0;     // normalization bits (chars/normalize.h)
  int32_t lineNumberMode = 0;   // nonzero: whole-line hits carry their line number
  int32_t logicalLineMode = 0;  // pattern dialect: nonzero whole line, 0 cut-out match
};

int32_t setCompareFlags(int32_t value);
int32_t orCompareFlags(int32_t bits);
int32_t clearCompareFlags(int32_t bits);  // 0 changes nothing
int32_t setLineNumberMode(int32_t value);
int32_t setLogicalLineMode(int32_t value);
int32_t getLogicalLineMode();

// The exports take a 16-bit signed value in a 32-bit slot.
inline int32_t low16Signed(int32_t slot) { return static_cast<int16_t>(slot & 0xFFFF); }

}  // namespace vorlex
