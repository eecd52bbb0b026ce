// Checking a block for UTF-8 quickly: runs of ASCII are passed 16 bytes at a time, and
// each sequence of two to four bytes is checked in place (no overlong forms, no
// surrogates, nothing past U+10FFFF), as decodeUtf8 takes them. Detection looks at the
// first block of every file this way, so in a tree of small files it is on the hot path.
#pragma once

#include <cstddef>

namespace vorlex {

struct Utf8Scan {
  bool valid = true;      // every sequence is valid, up to one cut off by the block's end
  bool nonAscii = false;  // some byte above 0x7F begins a valid sequence
};

// Scans block[0..n).
Utf8Scan scanUtf8(const char* block, std::size_t n);

}  // namespace vorlex
