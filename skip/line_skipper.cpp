// LineSkipper: needle search over the input's window, and the piece arithmetic that
// turns a needle position into the line piece the line-by-line loop reads next.
#include "skip/line_skipper.h"

#include <cstring>

namespace vorlex {

void LineSkipper::skip(InStream& in, uint64_t& lines) {
  for (;;) {
    const char* from = in.window();
    const char* end = from + in.windowSize();
    if (const char* hit = finder_.find(from, end)) {
      const char* start = pieceStartOf(from, hit, limit_);
      passOver(in, start, lines);
      if (pieceEnd(start, end, limit_)) return;
    } else {
      passOver(in, unfinishedPieceStart(from, end, limit_), lines);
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
    const char* start = pieceStartOf(from, last - 1, limit_);
    if (*start != 0) {
      passedLine_.assign(start, static_cast<std::size_t>(last - start));
      havePassedLine_ = true;
      return;
    }
    to = start;
  }
}

void LineSkipper::passOver(InStream& in, const char* to, uint64_t& lines) {
  const char* from = in.window();
  if (to <= from) return;
  if (keepLastLine_) keepLastLine(from, to);
  lines += countPieces(from, to, limit_);
  in.consume(static_cast<std::size_t>(to - from));
}

}  // namespace vorlex
