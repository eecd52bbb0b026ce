// LineSkipper: the fast part of a search. Before each line is read it moves the input
// past every line piece that cannot hold a match (none of the needles occurs in it),
// counting them as read, so that the line-by-line loop only sees the lines that matter.
#pragma once

#include <cstdint>

#include "search/in_stream.h"
#include "search/line_pieces.h"
#include "search/needle_finder.h"

namespace vorlex {

class LineSkipper {
 public:
  // keepLastLine: remember the last piece passed over that is not empty as a text (see
  // lastPassedLine).
  LineSkipper(const NeedleFinder& finder, bool keepLastLine)
      : finder_(finder), keepLastLine_(keepLastLine) {}

  // Moves in to the start of the next piece that may hold a match, or to the unfinished
  // last piece at the end of the input, and adds the pieces passed over to lines.
  void skip(InStream& in, int32_t& lines);

  // The last piece passed over since the last forgetPassedLine that is not empty as a
  // text, or null.
  const char* lastPassedLine() const { return havePassedLine_ ? passedLine_ : nullptr; }
  void forgetPassedLine() { havePassedLine_ = false; }

 private:
  void passOver(InStream& in, const char* to, int32_t& lines);
  void keepLastLine(const char* from, const char* to);

  const NeedleFinder& finder_;
  bool keepLastLine_;
  bool havePassedLine_ = false;
  char passedLine_[kPieceLimit + 1] = {};
};

}  // namespace vorlex
