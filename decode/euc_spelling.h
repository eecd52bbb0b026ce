// The EUC-JP byte forms of a code point: every code (ASCII, the two-byte codes of plane 1,
// 8E and a half-width katakana, 8F and a code of plane 2) that CharDecoder decodes to a
// character beginning with that code point. The needles of a search in an EUC-JP file's
// own bytes are spelt from them. The table is made once, on first use, by decoding every
// code (about 17,700), and kept until the library is unloaded; any thread may ask.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vorlex {

// Appends the forms of codePoint to forms (none when EUC-JP has no code for it).
void appendEucForms(uint32_t codePoint, std::vector<std::string>& forms);

}  // namespace vorlex
