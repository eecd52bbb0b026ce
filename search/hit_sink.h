// HitSink: where a search sends what it finds. The line loop knows nothing of output
// formats; each face (the library's byte formats, the command's printer, the C API's
// callback) is a sink of its own.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vorlex {

// A line as the input holds it, when the search decoded it from another encoding
// (text/encoded_text.h): its bytes, and for each byte i <= the CP932 line's length where
// the character of CP932 byte i begins in them (offsets[lineLength] == length). Null
// bytes: the input is CP932 and the line is its own. Bytes with null offsets: the line
// was not decoded, and is given in its own bytes alone (the line's text is the same
// bytes, its offsets are in them; only a sink that takesOwnLines gets such a line).
struct RawLine {
  const char* bytes = nullptr;
  std::size_t length = 0;
  const uint32_t* offsets = nullptr;
};

// One hit. The pointers are valid only during the call that receives it. The line and
// the match are in CP932 (the decoded form, for input in another encoding: raw holds the
// input's own bytes).
struct Hit {
  uint64_t lineNumber = 0;  // 1-based; a line piece counts as a line where lines are cut
  uint64_t lineStart = 0;   // the byte offset of the line in the input
  const char* line = nullptr;
  std::size_t lineLength = 0;  // without the line feed
  std::size_t matchOffset = 0;
  std::size_t matchLength = 0;
  int term = 0;  // index of the term in the list
  RawLine raw;
};

// A line that holds no hit, for the sinks that ask for every line (see wantsAllLines).
struct PlainLine {
  uint64_t lineNumber = 0;
  uint64_t lineStart = 0;  // the byte offset of the line in the input
  const char* line = nullptr;
  std::size_t lineLength = 0;
  RawLine raw;
};

class HitSink {
 public:
  virtual ~HitSink() = default;
  // Whether a match counts as a hit at all (a rule of the sink's own, such as whole
  // words); a match turned down is passed over and the search looks on.
  virtual bool accepts(const Hit& /*hit*/) const { return true; }
  // After accepts turned a match down: the first offset of the line where a match the
  // sink could take may begin (at least the rejected match's own, at most the line's
  // length), or kNoTakenMatch
  // when no match on the rest of the line can be taken. The search looks on from there,
  // so that a rule that turns down the matches at every place (whole words in a run of
  // letters, whole lines) costs one pass over the line, not one per place.
  static constexpr std::size_t kNoTakenMatch = ~std::size_t{0};
  virtual std::size_t resumeAfter(const Hit& rejected) const { return rejected.matchOffset; }
  // Receives one hit; returns false to end the search. After a false the search sends
  // nothing more and stops at its next line.
  virtual bool onHit(const Hit& hit) = 0;
  // Called once a line's hits (at least one) have all been sent.
  virtual bool onLineDone(uint64_t /*lineNumber*/) { return true; }
  // A sink that also wants the lines without a hit (inverted selection, context lines)
  // says so once, before the search starts: the search then reads every line.
  virtual bool wantsAllLines() const { return false; }
  // Whether the hits must carry the numbers of their lines. A sink that says no (once,
  // before the search starts) gets numbers that grow from one line it is given to the
  // next but do not count the lines passed over, which spares the search counting them.
  virtual bool wantsLineNumbers() const { return true; }
  // Whether the sink takes hits on lines given in their own bytes alone (RawLine with
  // null offsets), which the search then need not decode where it can prove the matches
  // in those bytes. Asked once, before the search starts.
  virtual bool takesOwnLines() const { return false; }
  // Whether the sink reads a hit's match (its offset, length and term) rather than only
  // that its line holds one. A sink that says no (asked once, before the search starts)
  // may get a line's hit at a place where a match begins with length 0 and term 0, which
  // spares the search looking for the match itself where the needles prove the line.
  virtual bool needsMatches() const { return true; }
  virtual bool onPlainLine(const PlainLine& /*line*/) { return true; }
};

}  // namespace vorlex
