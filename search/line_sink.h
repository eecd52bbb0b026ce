// LineSink: what a search with a selection (search/selector.h) tells a face about one
// input, as typed events in input order: the input begins; a line is selected, with
// its matches; a line is shown as context around selected ones; a break falls between
// two groups of shown lines that are not adjacent; binary data is met; reading fails;
// the input ends, with what was selected. The selection rules (inverting, context, the
// maximum count, binary input, whole words and lines) are the selector's; a sink only
// shows or counts what it hears.
#pragma once

#include <cstddef>
#include <cstdint>

#include "search/hit_sink.h"

namespace vorlex {

// A match on a shown line: offset and length in the line's bytes, the index of its term.
struct Span {
  std::size_t offset = 0;
  std::size_t length = 0;
  int term = 0;
};

enum class LineKind : uint8_t {
  Selected,  // a line the selection takes
  Context,   // a line shown before or after a selected one
};

// A shown line. Its pointers are valid during the call that receives it. text is the
// engine's CP932 form (raw: the input's own bytes when the search decoded them).
// matches: the matches the search found on it, left to right (one, spanning the first
// match, when the search sends one hit per line; none on a line that holds no match).
struct ShownLine {
  LineKind kind = LineKind::Selected;
  uint64_t number = 0;  // see LineSink::wantsLineNumbers
  uint64_t start = 0;   // the byte offset of the line in the input the engine reads
  const char* text = nullptr;
  std::size_t length = 0;  // without the line feed
  RawLine raw;
  const Span* matches = nullptr;
  std::size_t matchCount = 0;
};

// Where an input holds binary data (BinaryRule::Note and PassOver in search/selection.h).
struct BinaryMet {
  uint64_t lineNumber = 0;  // the line where the selection met it
  uint64_t offset = 0;      // that line's byte offset in the input
};

enum class InputErrorKind : uint8_t {
  Read,  // reading the input failed before its end; code: the system's error code
};

struct InputError {
  InputErrorKind kind = InputErrorKind::Read;
  int code = 0;
};

// What one input gave, at its end.
struct InputSummary {
  uint64_t selected = 0;           // lines selected (one in binary data counts)
  bool limitReached = false;       // the maximum count of lines was selected
  uint64_t afterLastSelected = 0;  // then: the input's offset just after the last of them
  bool binary = false;             // binary data was met (onBinary was heard)
  uint64_t seenTo = 0;             // the input's offset just after the last line looked at
};

class LineSink {
 public:
  virtual ~LineSink() = default;
  virtual void onBegin() {}
  // A selected or context line; false ends the search of the input.
  virtual bool onLine(const ShownLine& line) = 0;
  // Between two groups of shown lines that are not adjacent (never before the first).
  virtual bool onBreak() { return true; }
  // Binary data met where the selection would go on; the search of the input ends.
  virtual void onBinary(const BinaryMet& /*met*/) {}
  virtual void onError(const InputError& /*error*/) {}
  virtual void onEnd(const InputSummary& /*summary*/) {}

  // Asked once, before the search. Whether the lines must carry their numbers (a sink
  // that says no gets numbers that grow but skip no line passed over, see
  // HitSink::wantsLineNumbers; shown context needs them and asks for them itself).
  virtual bool wantsLineNumbers() const { return true; }
  // Whether the sink hears every line read through onRead, in input order, before its
  // selection is told (to count what the lines take in its own output).
  virtual bool wantsEveryLine() const { return false; }
  // Whether the sink takes selected lines given in the input's own bytes alone (text the
  // same bytes, raw offsets null: see RawLine), which spares the search decoding them.
  virtual bool takesOwnLines() const { return false; }
  // Whether the sink reads the matches of selected lines rather than only the lines
  // (HitSink::needsMatches); a sink that says no gets one match of length 0 and term 0
  // on each selected line, or the real ones.
  virtual bool needsMatches() const { return true; }
  virtual void onRead(const PlainLine& /*line*/) {}
};

}  // namespace vorlex
