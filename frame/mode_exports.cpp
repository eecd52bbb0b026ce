// Exports that set the mode words: xSet, xSetor, xReSet, OutputMode, LineMode.
#include "frame/mode_words.h"
#include "vorlex32.h"

using namespace vorlex;

int32_t VORLEX_CALL xSet(int32_t flags) { return setCompareFlags(low16Signed(flags)); }
int32_t VORLEX_CALL xSetor(int32_t flags) { return orCompareFlags(low16Signed(flags)); }
int32_t VORLEX_CALL xReSet(int32_t flags) { return clearCompareFlags(low16Signed(flags)); }
int32_t VORLEX_CALL OutputMode(int32_t mode) { return setLogicalLineMode(low16Signed(mode)); }
int32_t VORLEX_CALL LineMode(int32_t mode) { return setLineNumberMode(low16Signed(mode)); }
