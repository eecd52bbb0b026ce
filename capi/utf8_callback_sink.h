// Utf8CallbackSink: the C API's HitSink for the searchers of UTF-8 words. Each hit's
// line goes to the caller's vorlex_hit_callback in UTF-8, its match's offset and length
// counted in those bytes; a nonzero answer ends the search. A UTF-8 input searched in its
// own bytes gives its lines as they are; any other line is converted from the engine's
// CP932 form, once for all its hits.
#pragma once

#include <string>
#include <vector>

#include "decode/utf8_text.h"
#include "search/hit_sink.h"
#include "vorlex.h"

namespace vorlex::capi {

class Utf8CallbackSink : public HitSink {
 public:
  // onHit may be null: the search then only counts. forms: the decoded input's notes
  // (null for a CP932 input, whose lines hold no carried runs); it must outlive the sink.
  // ownUtf8: the hits' raw lines are UTF-8.
  Utf8CallbackSink(vorlex_hit_callback onHit, void* context, const CharacterForms* forms,
                   bool ownUtf8)
      : onHit_(onHit), context_(context), forms_(forms), ownUtf8_(ownUtf8) {}

  bool onHit(const Hit& hit) override {
    if (!onHit_) return true;
    vorlex_hit h;
    h.line_number = hit.lineNumber;
    h.term = hit.term;
    if (ownUtf8_ && hit.raw.bytes) {
      const std::size_t begin = hit.raw.offsets[hit.matchOffset];
      h.line = hit.raw.bytes;
      h.line_length = hit.raw.length;
      h.match_offset = begin;
      h.match_length = hit.raw.offsets[hit.matchOffset + hit.matchLength] - begin;
      return onHit_(context_, &h) == 0;
    }
    if (hit.lineNumber != lineNumber_ || hit.line != cp932Line_) {
      lineNumber_ = hit.lineNumber;
      cp932Line_ = hit.line;
      line_.clear();
      const TextOrigin origin{forms_, hit.lineNumber, 0};
      cp932ToUtf8(hit.line, hit.lineLength, forms_ ? &origin : nullptr, line_, &starts_);
    }
    const std::size_t begin = starts_[hit.matchOffset];
    h.line = line_.data();
    h.line_length = line_.size();
    h.match_offset = begin;
    h.match_length = starts_[hit.matchOffset + hit.matchLength] - begin;
    return onHit_(context_, &h) == 0;
  }

 private:
  vorlex_hit_callback onHit_;
  void* context_;
  const CharacterForms* forms_;
  bool ownUtf8_;
  uint64_t lineNumber_ = 0;
  const char* cp932Line_ = nullptr;
  std::string line_;
  std::vector<uint32_t> starts_;
};

}  // namespace vorlex::capi
