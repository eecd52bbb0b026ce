// Selecting lines, keeping context and noting binary data between the line loop and a
// LineSink.
#include "search/selector.h"

#include "search/searcher.h"
#include "text/in_stream.h"

namespace vorlex {

Selector::Selector(const Selection& selection, LineSink& sink, const SelectedInput& input,
                   EncodedText* text)
    : s_(selection), sink_(sink), input_(input), words_(input.carried), before_(text) {
  every_ = sink_.wantsEveryLine();
  breaks_ = s_.breaks || s_.before > 0 || s_.after > 0;
  allLines_ = s_.invert || s_.emptyMatches || every_ || s_.before > 0 || s_.after > 0;
}

bool Selector::accepts(const Hit& hit) const {
  if (s_.wholeLines) {
    std::size_t length = hit.lineLength;
    if (s_.crLineEnds && length > 0 && hit.line[length - 1] == '\r') --length;
    return hit.matchOffset == 0 && hit.matchLength == length;
  }
  if (s_.words) {
    return words_.wholeWord(hit.line, hit.lineLength, hit.lineNumber, hit.matchOffset,
                            hit.matchLength);
  }
  return true;
}

std::size_t Selector::resumeAfter(const Hit& rejected) const {
  // On a whole line only a match at the line's start can span it, and the first match
  // found there was it; a word begins after a character that is no word character.
  if (s_.wholeLines) return kNoTakenMatch;
  if (s_.words) {
    return words_.nextWordStart(rejected.line, rejected.lineLength, rejected.lineNumber,
                                rejected.matchOffset);
  }
  return rejected.matchOffset;
}

bool Selector::wantsAllLines() const { return allLines_; }

bool Selector::takesOwnLines() const {
  // The word and whole-line rules read the decoded line; with every line read, context
  // is kept or shown in the decoded form.
  return !s_.words && !s_.wholeLines && !allLines_ && sink_.takesOwnLines();
}

bool Selector::wantsLineNumbers() const { return breaks_ || sink_.wantsLineNumbers(); }

void Selector::open(uint64_t number, uint64_t start, const char* text, std::size_t length,
                    const RawLine& raw) {
  number_ = number;
  start_ = start;
  text_ = text;
  length_ = length;
  raw_ = raw;
  spans_.clear();
  const bool own = raw.bytes != nullptr;
  engineEnd_ = start + (own ? raw.length : length) + (own ? input_.rawLineFeed : 1);
}

bool Selector::onHit(const Hit& hit) {
  if (!lineOpen_ || hit.lineNumber != number_) {
    lineOpen_ = true;
    open(hit.lineNumber, hit.lineStart, hit.line, hit.lineLength, hit.raw);
  }
  spans_.push_back(Span{hit.matchOffset, hit.matchLength, hit.term});
  return true;
}

bool Selector::onLineDone(uint64_t lineNumber) {
  lineOpen_ = false;
  number_ = lineNumber;
  return take(true);
}

bool Selector::onPlainLine(const PlainLine& line) {
  open(line.lineNumber, line.lineStart, line.line, line.lineLength, line.raw);
  std::size_t length = line.lineLength;
  if (s_.crLineEnds && length > 0 && line.line[length - 1] == '\r') --length;
  const bool empty = s_.emptyMatches && ((!s_.wholeLines && !s_.words) || length == 0);
  return take(empty);
}

bool Selector::inBinaryPart() {
  if (s_.binary == BinaryRule::Text) return false;
  return input_.binary || (input_.zeros && engineEnd_ > input_.zeros->binaryFrom(engineEnd_));
}

bool Selector::take(bool matching) {
  if (every_) sink_.onRead(PlainLine{number_, start_, text_, length_, raw_});
  const bool selected = matching != s_.invert;
  summary_.seenTo = engineEnd_;
  if (inBinaryPart()) {
    // Nothing of the binary part is shown. Noted there: the first line selected (or,
    // passing binary data over, the first line at all), which ends the search.
    if (s_.binary == BinaryRule::Note) {
      if (trailing_ || !selected) return !trailing_;
      if (input_.binary) {
        count();
      } else {
        ++summary_.selected;
      }
    }
    summary_.binary = true;
    sink_.onBinary(BinaryMet{number_, start_});
    return false;
  }
  if (trailing_) {
    if (afterLeft_ == 0) return false;
    --afterLeft_;
    return show(LineKind::Context) && afterLeft_ > 0;
  }
  return selected ? select() : context();
}

bool Selector::count() {
  ++summary_.selected;
  const bool reached = s_.maxCount <= summary_.selected;
  if (reached) {
    summary_.limitReached = true;
    summary_.afterLastSelected = engineEnd_;
  }
  return reached;
}

bool Selector::select() {
  const bool reached = count();
  if (before_.size() != 0) {
    for (std::size_t i = 0; i < before_.size(); ++i) {
      const ShownLine kept = before_.at(i);
      if (kept.number > lastShown_ && !deliver(kept)) return false;
    }
    before_.clear();
  }
  if (!show(LineKind::Selected)) return false;
  afterLeft_ = s_.after;
  if (reached) {
    trailing_ = afterLeft_ > 0;
    return trailing_;
  }
  return true;
}

bool Selector::context() {
  if (afterLeft_ > 0) {
    --afterLeft_;
    return show(LineKind::Context);
  }
  if (s_.before > 0) {
    if (before_.size() >= s_.before) before_.dropOldest();
    before_.keep(current(LineKind::Context));
  }
  return true;
}

ShownLine Selector::current(LineKind kind) const {
  ShownLine line;
  line.kind = kind;
  line.number = number_;
  line.start = start_;
  line.text = text_;
  line.length = length_;
  line.raw = raw_;
  line.matches = spans_.data();
  line.matchCount = spans_.size();
  return line;
}

bool Selector::show(LineKind kind) { return deliver(current(kind)); }

bool Selector::deliver(const ShownLine& line) {
  if (breaks_ && shownAny_ && line.number != lastShown_ + 1 && !sink_.onBreak()) return false;
  shownAny_ = true;
  lastShown_ = line.number;
  return sink_.onLine(line);
}

void Selector::finish(const SearchCounts& counts, int readErrorCode) {
  // A source that ends where its input turns binary (ZeroWatchSource's endAtZero) gives
  // no line of the binary part: passed over, it is noted where it begins.
  if (s_.binary == BinaryRule::PassOver && !summary_.binary && input_.zeros) {
    const uint64_t from = input_.zeros->binaryFrom(engineEnd_);
    if (from != ZeroWatch::kText) {
      summary_.binary = true;
      sink_.onBinary(BinaryMet{counts.lines + 1, from});
    }
  }
  if (counts.readFailed) sink_.onError(InputError{InputErrorKind::Read, readErrorCode});
  sink_.onEnd(summary_);
}

SearchCounts runSelected(Searcher& searcher, InStream& in, const Selection& selection,
                         LineSink& sink, const SelectedInput& input, EncodedText* text,
                         InputSummary* summary) {
  Selector selector(selection, sink, input, text);
  sink.onBegin();
  const SearchCounts counts = searcher.run(in, selector, text, input.zeros);
  selector.finish(counts, in.readErrorCode());
  if (summary) *summary = selector.summary();
  return counts;
}

}  // namespace vorlex
