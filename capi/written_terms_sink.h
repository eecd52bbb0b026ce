// WrittenTermsSink: what a searcher of vorlex_searcher_create_terms adds to the hits of
// its sink. The engine searches the non-empty terms only; this sink gives each hit the
// index its term has in the caller's list and, where the list held an empty term, gives
// each line that no other term matches one hit of no width at its start for it (an
// empty term matches every line, as grep's does). For any other searcher it passes the
// hits on as they are.
#pragma once

#include <cstdint>
#include <vector>

#include "search/hit_sink.h"

namespace vorlex::capi {

// The caller's view of the engine's terms.
struct WrittenTerms {
  std::vector<int32_t> index;  // the caller's index of each engine term; empty: the same
  int32_t emptyTerm = -1;      // the caller's index of the first empty term, or -1
};

class WrittenTermsSink : public HitSink {
 public:
  // inner and terms must outlive the sink. emptyAsHits false: the empty term gives no
  // hits (a Selector's emptyMatches stands for it).
  WrittenTermsSink(HitSink& inner, const WrittenTerms& terms, bool emptyAsHits = true)
      : inner_(inner), terms_(terms), emptyAsHits_(emptyAsHits && terms.emptyTerm >= 0) {}

  bool accepts(const Hit& hit) const override { return inner_.accepts(hit); }
  std::size_t resumeAfter(const Hit& rejected) const override {
    return inner_.resumeAfter(rejected);
  }
  bool onHit(const Hit& hit) override {
    if (terms_.index.empty()) return inner_.onHit(hit);
    Hit mapped = hit;
    mapped.term = terms_.index[static_cast<std::size_t>(hit.term)];
    return inner_.onHit(mapped);
  }
  bool onLineDone(uint64_t lineNumber) override { return inner_.onLineDone(lineNumber); }
  bool wantsAllLines() const override { return emptyAsHits_ || inner_.wantsAllLines(); }
  bool wantsLineNumbers() const override { return inner_.wantsLineNumbers(); }
  bool onPlainLine(const PlainLine& line) override {
    if (!emptyAsHits_) return inner_.onPlainLine(line);
    ++emptyHits_;
    Hit h;
    h.lineNumber = line.lineNumber;
    h.lineStart = line.lineStart;
    h.line = line.line;
    h.lineLength = line.lineLength;
    h.term = terms_.emptyTerm;
    h.raw = line.raw;
    return inner_.onHit(h) && inner_.onLineDone(line.lineNumber);
  }

  // The lines the empty term gave a hit (each one hit, on a line the engine counted as
  // holding none).
  uint64_t emptyHits() const { return emptyHits_; }

 private:
  HitSink& inner_;
  const WrittenTerms& terms_;
  bool emptyAsHits_;
  uint64_t emptyHits_ = 0;
};

}  // namespace vorlex::capi
