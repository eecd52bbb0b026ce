// A sink for the Searcher tests that records every hit (and, when asked, every line
// without one), may refuse matches before an offset and may stop after some hits.
#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "search/hit_sink.h"

namespace vorlex::test {

struct Seen {
  uint64_t line;
  std::size_t offset, length;
  int term;
  bool operator==(const Seen& o) const {
    return line == o.line && offset == o.offset && length == o.length && term == o.term;
  }
};

inline std::ostream& operator<<(std::ostream& out, const Seen& s) {
  return out << "{line " << s.line << " at " << s.offset << " +" << s.length << " term " << s.term
             << "}";
}

class Recorder : public HitSink {
 public:
  std::vector<Seen> hits;
  std::vector<uint64_t> plainLines;
  std::vector<std::size_t> lineLengths;
  bool allLines = false;
  std::size_t minOffset = 0;
  std::size_t stopAfter = SIZE_MAX;
  bool linesOnly = false;  // needs no matches, only the lines that hold one

  bool accepts(const Hit& hit) const override { return hit.matchOffset >= minOffset; }
  bool onHit(const Hit& hit) override {
    hits.push_back({hit.lineNumber, hit.matchOffset, hit.matchLength, hit.term});
    lineLengths.push_back(hit.lineLength);
    return hits.size() < stopAfter;
  }
  bool wantsAllLines() const override { return allLines; }
  bool needsMatches() const override { return !linesOnly; }
  bool onPlainLine(const PlainLine& line) override {
    plainLines.push_back(line.lineNumber);
    return true;
  }
};

}  // namespace vorlex::test
