// Line pieces: a line as the search reads it is a physical line cut into pieces of at
// most 4095 bytes (or, with kNoPieceLimit, the whole line). These helpers locate and
// count pieces in a block of raw input, given a position known to start one (the point
// where the input stands after a read).
#pragma once

#include <cstddef>

namespace vorlex {

constexpr std::size_t kPieceLimit = 4095;
constexpr std::size_t kNoPieceLimit = ~std::size_t{0};

// The number of pieces that begin in [from, to); both must be piece starts.
std::size_t countPieces(const char* from, const char* to, std::size_t limit = kPieceLimit);

// The start of the piece that holds p; from (at or before p) must be a piece start.
const char* pieceStartOf(const char* from, const char* p, std::size_t limit = kPieceLimit);

// The end of the piece that begins at start (its 0x0A, or 4095 bytes on), or null when
// the bytes up to end do not complete it.
const char* pieceEnd(const char* start, const char* end, std::size_t limit = kPieceLimit);

// The start of the piece that the bytes up to end leave unfinished (end itself when the
// last piece is complete); from must be a piece start.
const char* unfinishedPieceStart(const char* from, const char* end,
                                 std::size_t limit = kPieceLimit);

// The last 0x0A in [from, to), or null.
const char* lastLineFeed(const char* from, const char* to);

}  // namespace vorlex
