// The encoding of a whole input as the search reads it: its first block, and, when that
// is ASCII alone, the blocks after it until the first one that tells (see
// input_encoding.h). For reports of what was detected; a search tells the same while it
// reads (Cp932Source with Auto).
#pragma once

#include <cstddef>

#include "decode/input_encoding.h"
#include "text/byte_source.h"

namespace vorlex {

// The first block's size, which a search looks at too.
constexpr std::size_t kFirstBlockSize = 1 << 16;

// Reads source as far as it takes to tell its encoding (chosen: what the caller asked
// for; Auto to tell). ascii is still set in the answer when the whole input was ASCII.
// false when a read failed (source.error() tells why).
bool detectSource(ByteSource& source, InputEncoding chosen, Detected* detected);

// The same for an input whose bytes are all at hand (a mapped file): its first block
// (the first kFirstBlockSize bytes) as detectEncoding tells it, and past an ASCII first
// block the first bytes that tell.
Detected detectBytes(const char* bytes, std::size_t n, InputEncoding chosen);

}  // namespace vorlex
