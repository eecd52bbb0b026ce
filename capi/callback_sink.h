// CallbackSink: the C API's HitSink. Each hit goes to the caller's vorlex_hit_callback;
// a nonzero answer ends the search.
#pragma once

#include "search/hit_sink.h"
#include "vorlex.h"

namespace vorlex::capi {

class CallbackSink : public HitSink {
 public:
  // onHit may be null: the search then only counts.
  CallbackSink(vorlex_hit_callback onHit, void* context) : onHit_(onHit), context_(context) {}

  bool onHit(const Hit& hit) override {
    if (!onHit_) return true;
    vorlex_hit h;
    h.line_number = hit.lineNumber;
    h.line = hit.line;
    h.line_length = hit.lineLength;
    h.match_offset = hit.matchOffset;
    h.match_length = hit.matchLength;
    h.term = hit.term;
    return onHit_(context_, &h) == 0;
  }

 private:
  vorlex_hit_callback onHit_;
  void* context_;
};

}  // namespace vorlex::capi
