// LineSkipper: needle search over the input's window, and the piece arithmetic that
// turns a needle position into the line piece the line-by-line loop reads next.
#include "skip/line_skipper.h"

#include <cstring>

#include "skip/wide_lines.h"

namespace vorlex {

const char* LineSkipper::startOf(const char* from, const char* p) const {
  if (feed_ == LineFeed::Byte) return pieceStartOf(from, p, limit_);
  return wideLineStartOf(from, p, feed_ == LineFeed::Utf16Be);
}

const char* LineSkipper::endOf(const char* start, const char* end) const {
  if (feed_ == LineFeed::Byte) return pieceEnd(start, end, limit_);
  return wideLineEnd(start, end, feed_ == LineFeed::Utf16Be);
}

uint64_t LineSkipper::count(const char* from, const char* to) const {
  if (feed_ == LineFeed::Byte) return countPieces(from, to, limit_);
  return countWideLineFeeds(from, to, feed_ == LineFeed::Utf16Be);
}

void LineSkipper::skip(InStream& in, uint64_t& lines) {
  needleAt_ = lineFeedAt_ = kNoNeedle;
  for (;;) {
    const char* from = in.window();
    const char* end = from + in.windowSize();
    const char* clean = from;
    const char* hit = finder_.find(from, end, &needleOwners_, zeroFree_ ? &clean : nullptr);
    if (clean > from) zeroFree_->zeroFree(in.offset(), in.offset() + (clean - from));
    if (hit) {
      const char* start = startOf(from, hit);
      passOver(in, start, lines);
      if (const char* lineEnd = endOf(start, end)) {
        needleAt_ = in.offset() + static_cast<uint64_t>(hit - start);
        if (feed_ == LineFeed::Byte && lineEnd < end && *lineEnd == '\n')
          lineFeedAt_ = in.offset() + static_cast<uint64_t>(lineEnd - start);
        return;
      }
    } else {
      passOver(in, startOf(from, end), lines);
    }
    // The next piece is not complete in the window: read on, unless the input is done.
    if (!in.fetchMore()) return;
  }
}

// The last piece in [from, to) that is not empty as a text (its first character is
// neither a line feed nor a zero) goes to passedLine_.
void LineSkipper::keepLastLine(const char* from, const char* to) {
  const bool wide = feed_ != LineFeed::Byte;
  const bool big = feed_ == LineFeed::Utf16Be;
  const std::size_t unit = wide ? 2 : 1;
  const auto feedBefore = [&](const char* p) {
    if (!wide) return p[-1] == '\n';
    return big ? (p[-2] == 0 && p[-1] == '\n') : (p[-2] == '\n' && p[-1] == 0);
  };
  while (to > from) {
    const char* last = to;
    while (last - from >= static_cast<std::ptrdiff_t>(unit) && feedBefore(last)) last -= unit;
    if (last == from) return;
    const char* start = startOf(from, last - 1);
    const bool empty = wide ? last - start >= 2 && start[0] == 0 && start[1] == 0 : *start == 0;
    if (!empty) {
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
  lines += countLines_ ? count(from, to) : 1;
  in.consume(static_cast<std::size_t>(to - from));
}

}  // namespace vorlex
