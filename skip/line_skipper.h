// LineSkipper: the fast part of a search. Before each line is read it moves the input
// past every line piece that cannot hold a match (none of the needles occurs in it),
// counting them as read, so that the line-by-line loop only sees the lines that matter.
#pragma once

#include <cstdint>

#include "skip/line_pieces.h"
#include "skip/needle_finder.h"
#include "skip/zero_free_notes.h"
#include "text/encoded_text.h"
#include "text/in_stream.h"

namespace vorlex {

class LineSkipper {
 public:
  // keepLastLine: remember the last piece passed over that is not empty as a text (see
  // lastPassedLine). pieceLimit: the length lines are cut at (kNoPieceLimit: none).
  // feed: how lines end; lines of 16-bit text are whole (pieceLimit is not used) and the
  // input must stand at a line start an even number of bytes into the text. countLines:
  // add the pieces passed over to the count; without it each stretch passed over adds
  // one (the numbers still grow, and counting costs a pass over the bytes). zeroFree:
  // told of the stretches the needle search found no zero byte in (null: none looked
  // for); it must outlive the skipper.
  LineSkipper(const NeedleFinder& finder, bool keepLastLine, std::size_t pieceLimit = kPieceLimit,
              LineFeed feed = LineFeed::Byte, bool countLines = true,
              ZeroFreeNotes* zeroFree = nullptr)
      : finder_(finder), keepLastLine_(keepLastLine), limit_(pieceLimit), feed_(feed),
        countLines_(countLines), zeroFree_(zeroFree) {}

  // Moves in to the start of the next piece that may hold a match, or to the unfinished
  // last piece at the end of the input, and adds the pieces passed over to lines.
  void skip(InStream& in, uint64_t& lines);
  // The input's offset of the needle the last skip stopped at (the leftmost in the piece
  // it moved to), or kNoNeedle when it stopped at the end of the input.
  static constexpr uint64_t kNoNeedle = ~uint64_t{0};
  uint64_t needleAt() const { return needleAt_; }
  // The owners of the needles found there (NeedleFinder::find).
  uint64_t needleOwners() const { return needleOwners_; }
  // The input's offset of the line feed that ends that piece (kNoNeedle: not known, or
  // the piece is cut or ends otherwise).
  uint64_t lineFeedAt() const { return lineFeedAt_; }

  // The last piece passed over since the last forgetPassedLine that is not empty as a
  // text, or null.
  const std::string* lastPassedLine() const { return havePassedLine_ ? &passedLine_ : nullptr; }
  void forgetPassedLine() { havePassedLine_ = false; }

 private:
  void passOver(InStream& in, const char* to, uint64_t& lines);
  void keepLastLine(const char* from, const char* to);
  // The line arithmetic of the feed: the start of the line (piece) that holds p, the
  // end of the one that begins at start (null: not complete before end), the number
  // that begin in [from, to).
  const char* startOf(const char* from, const char* p) const;
  const char* endOf(const char* start, const char* end) const;
  uint64_t count(const char* from, const char* to) const;

  const NeedleFinder& finder_;
  bool keepLastLine_;
  std::size_t limit_;
  LineFeed feed_;
  bool countLines_;
  ZeroFreeNotes* zeroFree_;
  uint64_t needleAt_ = kNoNeedle;
  uint64_t needleOwners_ = 0;
  uint64_t lineFeedAt_ = kNoNeedle;
  bool havePassedLine_ = false;
  std::string passedLine_;
};

}  // namespace vorlex
