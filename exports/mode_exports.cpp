// Exports that set the mode words: xSet, xSetor, xReSet, OutputMode, LineMode.
#include "exports/export_guard.h"
#include "exports/mode_words.h"
#include "vorlex32.h"

using namespace vorlex;

// The low 16 bits are sign-extended: 0x10001 stores 1, and 0x8000 stores -32768, which sets the
// upper 16 bits too.
int32_t VORLEX_CALL xSet(int32_t flags) {
  return guardedCall<int32_t>(0, [&] { return setCompareFlags(low16Signed(flags)); });
}
int32_t VORLEX_CALL xSetor(int32_t flags) {
  return guardedCall<int32_t>(0, [&] { return orCompareFlags(low16Signed(flags)); });
}
// An argument whose low 16 bits are zero clears nothing and just returns the current flags.
int32_t VORLEX_CALL xReSet(int32_t flags) {
  return guardedCall<int32_t>(0, [&] { return clearCompareFlags(low16Signed(flags)); });
}
// Affects pattern searches only; literal ones always give whole lines.
int32_t VORLEX_CALL OutputMode(int32_t mode) {
  return guardedCall<int32_t>(0, [&] { return setLogicalLineMode(low16Signed(mode)); });
}
int32_t VORLEX_CALL LineMode(int32_t mode) {
  return guardedCall<int32_t>(0, [&] { return setLineNumberMode(low16Signed(mode)); });
}
