// Lines of 16-bit text (UTF-16 of either byte order) in a block of raw input: a line ends
// at the unit 0x000A, which counts only where it stands an even number of bytes after the
// block's start (the block must begin at a line start, so that its units are aligned to
// it). These are the 16-bit counterparts of line_pieces.h for whole lines.
#pragma once

#include <cstddef>

namespace vorlex {

// big: the units are high byte first (UTF-16BE).
// The number of line feeds in [from, to).
std::size_t countWideLineFeeds(const char* from, const char* to, bool big);
// The start of the line that holds p (from <= p).
const char* wideLineStartOf(const char* from, const char* p, bool big);
// The line feed that ends the line beginning at start, or null when the bytes up to end
// do not complete it.
const char* wideLineEnd(const char* start, const char* end, bool big);

}  // namespace vorlex
