// Running the C API in the tests: searchers owned by a unique_ptr, and every search's
// hits collected as records that compare byte for byte.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "vorlex.h"

namespace vorlex::test {

struct HitRecord {
  uint64_t lineNumber = 0;
  std::string line;
  std::size_t matchOffset = 0;
  std::size_t matchLength = 0;
  int32_t term = 0;
  bool operator==(const HitRecord& o) const {
    return lineNumber == o.lineNumber && line == o.line && matchOffset == o.matchOffset &&
           matchLength == o.matchLength && term == o.term;
  }
};

struct CapiRun {
  vorlex_status status = VORLEX_OK;
  vorlex_stats stats{};
  int osError = 0;
  std::vector<HitRecord> hits;
};

struct SearcherDeleter {
  void operator()(vorlex_searcher* s) const { vorlex_searcher_destroy(s); }
};
using SearcherPtr = std::unique_ptr<vorlex_searcher, SearcherDeleter>;

// A searcher for words; null when creation fails (status tells why).
SearcherPtr makeSearcher(const std::string& words, uint32_t flags, uint32_t options,
                         vorlex_status* status = nullptr);

// The three searches, collecting every hit. stopAfter > 0: the callback asks to stop at
// that hit.
CapiRun searchBuffer(vorlex_searcher* s, const std::string& data, std::size_t stopAfter = 0);
CapiRun searchFile(vorlex_searcher* s, const std::string& path, std::size_t stopAfter = 0);
// The stream is read in blocks of blockSize bytes (the last may be shorter).
CapiRun searchStream(vorlex_searcher* s, const std::string& data, std::size_t blockSize);

// The hits in the form the vorlex32 exports write whole lines with line numbers: the
// number right-aligned in five places, a space, the line's text (to its first zero
// byte) and a line feed.
std::string numberedLines(const std::vector<HitRecord>& hits);

// The hits in the form the exports write cut-out matches: each match's bytes (to a
// zero byte in it) and CR LF; a match of no width writes nothing.
std::string cutOuts(const std::vector<HitRecord>& hits);

// Every field of every hit, for byte-for-byte comparisons of runs.
std::string serialized(const std::vector<HitRecord>& hits);

}  // namespace vorlex::test
