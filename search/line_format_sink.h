// LineFormatSink: the library's own byte form of hits, written to an OutStream. A hit
// of a whole line is the line's text up to its first zero byte, after "%5ld " (its line
// number, when asked for) and followed by "\n", the stream flushed after each; a cut-out
// match is the matched bytes followed by "\r\n" (a match of no width writes nothing).
// The search stops once the stream has failed (a full result buffer, a full disk).
#pragma once

#include "search/hit_sink.h"
#include "text/byte_stream.h"

namespace vorlex {

class LineFormatSink : public HitSink {
 public:
  // out must outlive the sink. cutOuts: write the matches instead of their lines.
  LineFormatSink(OutStream& out, bool lineNumbers, bool cutOuts)
      : out_(out), lineNumbers_(lineNumbers), cutOuts_(cutOuts) {}

  bool onHit(const Hit& hit) override;

 private:
  OutStream& out_;
  bool lineNumbers_;
  bool cutOuts_;
};

}  // namespace vorlex
