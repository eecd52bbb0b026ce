// LineCallbackSink: the C API's LineSink. Each shown line, break and binary note goes
// to the caller's vorlex_line_callback as a vorlex_line; a nonzero answer ends the
// search. For a searcher of UTF-8 words a line is handed in UTF-8 (a UTF-8 input's own
// bytes as they are, any other line converted from the engine's CP932 form) and its
// spans count those bytes.
#pragma once

#include <string>
#include <vector>

#include "decode/utf8_text.h"
#include "search/line_sink.h"
#include "vorlex.h"

namespace vorlex::capi {

class LineCallbackSink : public LineSink {
 public:
  // onLine may be null: the search then only counts. utf8: hand lines in UTF-8; forms:
  // the decoded input's notes (null for CP932 input), which must outlive the sink;
  // ownUtf8: the lines' own bytes are UTF-8.
  LineCallbackSink(vorlex_line_callback onLine, void* context, bool utf8,
                   const CharacterForms* forms, bool ownUtf8)
      : onLine_(onLine), context_(context), utf8_(utf8), forms_(forms), ownUtf8_(ownUtf8) {}

  bool onLine(const ShownLine& line) override {
    if (line.kind == LineKind::Selected) matches_ += line.matchCount;
    if (!onLine_) return true;
    vorlex_line l{};
    l.kind = line.kind == LineKind::Selected ? VORLEX_LINE_SELECTED : VORLEX_LINE_CONTEXT;
    l.line_number = line.number;
    l.offset = line.start;
    spans_.resize(line.matchCount);
    if (!utf8_) {
      l.text = line.text;
      l.length = line.length;
      for (std::size_t i = 0; i < line.matchCount; ++i)
        spans_[i] =
            vorlex_span{line.matches[i].offset, line.matches[i].length, line.matches[i].term};
    } else if (ownUtf8_ && line.raw.bytes) {
      l.text = line.raw.bytes;
      l.length = line.raw.length;
      for (std::size_t i = 0; i < line.matchCount; ++i) {
        const Span& m = line.matches[i];
        const std::size_t begin = line.raw.offsets[m.offset];
        spans_[i] = vorlex_span{begin, line.raw.offsets[m.offset + m.length] - begin, m.term};
      }
    } else {
      text_.clear();
      const TextOrigin origin{forms_, line.number, 0};
      cp932ToUtf8(line.text, line.length, forms_ ? &origin : nullptr, text_, &starts_);
      l.text = text_.data();
      l.length = text_.size();
      for (std::size_t i = 0; i < line.matchCount; ++i) {
        const Span& m = line.matches[i];
        const std::size_t begin = starts_[m.offset];
        spans_[i] = vorlex_span{begin, starts_[m.offset + m.length] - begin, m.term};
      }
    }
    l.match_count = line.matchCount;
    l.matches = line.matchCount ? spans_.data() : nullptr;
    return hand(l);
  }

  bool onBreak() override {
    vorlex_line l{};
    l.kind = VORLEX_LINE_BREAK;
    return !onLine_ || hand(l);
  }

  void onBinary(const BinaryMet& met) override {
    if (!onLine_) return;
    vorlex_line l{};
    l.kind = VORLEX_LINE_BINARY;
    l.line_number = met.lineNumber;
    l.offset = met.offset;
    hand(l);
  }

  // Whether the caller's callback asked to stop.
  bool stoppedByCaller() const { return stopped_; }
  uint64_t matches() const { return matches_; }

 private:
  bool hand(const vorlex_line& l) {
    if (onLine_(context_, &l) == 0) return true;
    stopped_ = true;
    return false;
  }

  vorlex_line_callback onLine_;
  void* context_;
  bool utf8_;
  const CharacterForms* forms_;
  bool ownUtf8_;
  bool stopped_ = false;
  uint64_t matches_ = 0;
  std::string text_;
  std::vector<uint32_t> starts_;
  std::vector<vorlex_span> spans_;
};

}  // namespace vorlex::capi
