// LineSkipper: needle search over the input's window, and the piece arithmetic that
// turns a needle position into the line piece the line-by-line loop reads next.
#include "search/line_skipper.h"

#include <cstring>

namespace vorlex {

void LineSkipper::skip(InStream& in, int32_t& lines) {
  for (;;) {
    const char* from = in.window();
    const char* end = from + in.windowSize();
    if (const char* hit = finder_.find(from, end)) {
      const char* start = pieceStartOf(from, hit);
      passOver(in, start, lines);
      if (pieceEnd(start, end)) return;
    } else {
      passOver(in, unfinishedPieceStart(from, end), lines);
    }
    // The next piece is not complete in the window: read on, unless the input is done.
    if (!in.fetchMore()) return;
  }
}

// The last piece in [from, to) that is not empty as a text (its first byte is neither a
// line feed nor a zero byte) goes to passedLine_.
void LineSkipper::keepLastLine(const char* from, const char* to) {
  while (to > from) {
    const char* last = to;
    while (last > from && last[-1] == '\n') --last;
    if (last == from) return;
    const char* start = pieceStartOf(from, last - 1);
    if (*start != 0) {
      const std::size_t n = static_cast<std::size_t>(last - start);
      std::memcpy(passedLine_, start, n);
      passedLine_[n] = 0;
      havePassedLine_ = true;
      return;
    }
    to = start;
  }
}

void LineSkipper::passOver(InStream& in, const char* to, int32_t& lines) {
  const char* from = in.window();
  if (to <= from) return;
  if (keepLastLine_) keepLastLine(from, to);
  lines = static_cast<int32_t>(static_cast<uint32_t>(lines) +
                               static_cast<uint32_t>(countPieces(from, to)));
  in.consume(static_cast<std::size_t>(to - from));
}

}  // namespace vorlex
