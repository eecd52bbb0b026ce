// The byte forms of a character in EUC-JP, for searching an EUC-JP file in its own bytes:
// every code that CharDecoder reads as that character alone. A character may have more
// than one (≒ is in row 2 and in the NEC row 13; an IBM kanji of eucJP-ms may be in
// plane 1 and plane 2).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vorlex {

// Appends to out each EUC-JP spelling of codePoint (ASCII as its byte; half-width
// katakana after 0x8E; the codes of the JIS planes of jis_map.h); none when EUC-JP has
// no code for it. The inverse of the planes is made on first use (every code looked up
// once: some 17,700 look-ups) and kept; every thread may call it.
void eucJpSpellings(uint32_t codePoint, std::vector<std::string>& out);

}  // namespace vorlex
