// HitSink: where a search sends what it finds. The line loop knows nothing of output
// formats; each face (the library's byte formats, the command's printer, the C API's
// callback) is a sink of its own.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vorlex {

// One hit. The pointers are valid only during the call that receives it.
struct Hit {
  uint64_t lineNumber = 0;  // 1-based; a line piece counts as a line where lines are cut
  uint64_t lineStart = 0;   // the byte offset of the line in the input
  const char* line = nullptr;
  std::size_t lineLength = 0;  // without the line feed
  std::size_t matchOffset = 0;
  std::size_t matchLength = 0;
  int term = 0;  // index of the term in the list
};

// A line that holds no hit, for the sinks that ask for every line (see wantsAllLines).
struct PlainLine {
  uint64_t lineNumber = 0;
  uint64_t lineStart = 0;  // the byte offset of the line in the input
  const char* line = nullptr;
  std::size_t lineLength = 0;
};

class HitSink {
 public:
  virtual ~HitSink() = default;
  // Whether a match counts as a hit at all (a rule of the sink's own, such as whole
  // words); a match turned down is passed over and the search looks on.
  virtual bool accepts(const Hit& /*hit*/) const { return true; }
  // Receives one hit; returns false to end the search. After a false the search sends
  // nothing more and stops at its next line.
  virtual bool onHit(const Hit& hit) = 0;
  // Called once a line's hits (at least one) have all been sent.
  virtual bool onLineDone(uint64_t /*lineNumber*/) { return true; }
  // A sink that also wants the lines without a hit (inverted selection, context lines)
  // says so once, before the search starts: the search then reads every line.
  virtual bool wantsAllLines() const { return false; }
  virtual bool onPlainLine(const PlainLine& /*line*/) { return true; }
};

}  // namespace vorlex
