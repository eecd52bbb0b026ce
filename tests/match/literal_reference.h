// A slow, plain reference implementation of the literal matcher on MbCharSeq, the
// yardstick for the prepared terms of the library.
#pragma once

#include <cstdint>

#include "match/match_span.h"

namespace vorlex::reference {

// 1 when term matches at exactly p; *matchedLength is then the matched text's bytes.
int compareAt(const char* p, const char* term, int* matchedLength);
// 1-based byte position of the first match, or 0, counted in 16 bits; records span.
int16_t findLiteral(const char* text, const char* term, MatchSpan& span);

}  // namespace vorlex::reference
