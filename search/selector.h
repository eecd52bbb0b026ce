// Selector: a search's policy between the line loop and a face. It is the HitSink of a
// run: it turns matches down that break the word or whole-line rule, selects lines
// (inverted or not, up to the maximum count), keeps the last lines not shown for the
// context before a selected line and counts down the context after it, tells where a
// group of shown lines breaks, and watches for binary data; what it decides goes to a
// LineSink as typed events.
//
// Context before a selected line is kept as copies of the last `before` lines (their
// text, own bytes and matches, end to end in search/kept_lines.h's rings); every other
// line is handed on where the engine holds it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "search/binary_source.h"
#include "search/hit_sink.h"
#include "search/kept_lines.h"
#include "search/line_sink.h"
#include "search/selection.h"
#include "search/word_rule.h"

namespace vorlex {

class EncodedText;
class InStream;
class Searcher;
struct SearchCounts;

// What the selector knows of its input besides its lines.
struct SelectedInput {
  bool carried = false;         // the lines come through a converter (carried runs are one
                                // character: chars/carried_run.h)
  bool binary = false;          // the input is binary from its start
  ZeroWatch* zeros = nullptr;   // where a text input turns binary (outlives the selector),
                                // or null
  std::size_t rawLineFeed = 1;  // the bytes of a line feed after a decoded line's own
                                // bytes (2 for UTF-16)
};

class Selector : public HitSink {
 public:
  // sink and input.zeros must outlive the selector. text: what the search decodes the
  // lines' own bytes with (Searcher::run's text), which then outlives the selector too:
  // the context kept before a line is kept as those bytes alone; null for CP932 lines.
  Selector(const Selection& selection, LineSink& sink, const SelectedInput& input,
           EncodedText* text = nullptr);

  bool accepts(const Hit& hit) const override;
  std::size_t resumeAfter(const Hit& rejected) const override;
  bool onHit(const Hit& hit) override;
  bool onLineDone(uint64_t lineNumber) override;
  bool wantsAllLines() const override;
  bool wantsLineNumbers() const override;
  bool takesOwnLines() const override;
  bool needsMatches() const override;
  bool onPlainLine(const PlainLine& line) override;

  // After the run: tells the sink of a read error, then of the end.
  void finish(const SearchCounts& counts, int readErrorCode);
  const InputSummary& summary() const { return summary_; }

 private:
  void open(uint64_t number, uint64_t start, const char* text, std::size_t length,
            const RawLine& raw);
  bool take(bool matching);
  bool inBinaryPart();
  // Counts a selected line; whether the maximum count is reached.
  bool count();
  bool select();
  bool context();
  // The line being received, as a line of kind.
  ShownLine current(LineKind kind) const;
  bool show(LineKind kind);
  bool deliver(const ShownLine& line);

  Selection s_;
  LineSink& sink_;
  SelectedInput input_;
  bool allLines_;
  bool every_;   // the sink hears every line read
  bool breaks_;  // breaks between groups
  mutable WordRule words_;

  // The line being received (pointers into the engine's buffers).
  bool lineOpen_ = false;
  uint64_t number_ = 0;
  uint64_t start_ = 0;
  const char* text_ = nullptr;
  std::size_t length_ = 0;
  RawLine raw_;
  std::vector<Span> spans_;
  uint64_t engineEnd_ = 0;  // the input's offset just after the line and its line feed

  KeptLines before_;
  uint64_t afterLeft_ = 0;
  bool trailing_ = false;  // the maximum count is reached: only context after it is left
  uint64_t lastShown_ = 0;
  bool shownAny_ = false;
  InputSummary summary_;
};

// One input searched under a selection: tells sink that it begins, runs searcher (see
// Searcher::run for text) with a Selector, and tells the sink of a read error and the
// end. Returns the run's counts.
SearchCounts runSelected(Searcher& searcher, InStream& in, const Selection& selection,
                         LineSink& sink, const SelectedInput& input, EncodedText* text = nullptr,
                         InputSummary* summary = nullptr);

}  // namespace vorlex
