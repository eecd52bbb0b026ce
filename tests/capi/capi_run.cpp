// The C API runs of the tests.
#include "capi_run.h"

#include <cstdio>
#include <cstring>

namespace vorlex::test {

namespace {

// The state handed to collect through the void context pointer. The hits belong to the CapiRun of
// the calling function, and a stopAfter of 0 means no limit.
struct Collector {
  std::vector<HitRecord>* hits;
  std::size_t stopAfter;
};

int collect(void* context, const vorlex_hit* hit) {
  auto* c = static_cast<Collector*>(context);
  // The line is copied by its length, not up to a zero byte, so the record keeps zero bytes and
  // does not depend on the library's memory after the callback returns.
  c->hits->push_back({hit->line_number, std::string(hit->line, hit->line_length), hit->match_offset,
                      hit->match_length, hit->term});
  // The hit is stored before the count is tested, so the one that asks for the stop is in the
  // record: with stopAfter 2 the first call returns 0 and the second 1.
  return c->stopAfter && c->hits->size() >= c->stopAfter ? 1 : 0;
}

struct Blocks {
  const std::string* data;
  std::size_t blockSize;
  std::size_t used = 0;
};

// Hands out the smallest of what is left, the block size and the capacity. Ten bytes in blocks of
// 4 arrive as 4, 4 and 2, and the next call returns 0, the end of the stream.
std::ptrdiff_t readBlock(void* context, char* buffer, std::size_t capacity) {
  auto* b = static_cast<Blocks*>(context);
  std::size_t n = b->data->size() - b->used;
  if (n > b->blockSize) n = b->blockSize;
  if (n > capacity) n = capacity;
  std::memcpy(buffer, b->data->data() + b->used, n);
  b->used += n;
  return static_cast<std::ptrdiff_t>(n);
}

}  // namespace

SearcherPtr makeSearcher(const std::string& words, uint32_t flags, uint32_t options,
                         vorlex_status* status) {
  // Starts as null, so a failed creation gives an empty SearcherPtr, whose deleter is not run.
  vorlex_searcher* s = nullptr;
  const vorlex_status st = vorlex_searcher_create(words.data(), words.size(), flags, options, &s);
  if (status) *status = st;
  return SearcherPtr(s);
}

CapiRun searchBuffer(vorlex_searcher* s, const std::string& data, std::size_t stopAfter) {
  CapiRun r;
  Collector c{&r.hits, stopAfter};
  r.status = vorlex_search_buffer(s, data.data(), data.size(), collect, &c, &r.stats);
  // Read straight after the search, before another call on the same searcher can change it.
  r.osError = vorlex_os_error(s);
  return r;
}

CapiRun searchFile(vorlex_searcher* s, const std::string& path, std::size_t stopAfter) {
  CapiRun r;
  Collector c{&r.hits, stopAfter};
  r.status = vorlex_search_file(s, path.c_str(), collect, &c, &r.stats);
  r.osError = vorlex_os_error(s);
  return r;
}

CapiRun searchStream(vorlex_searcher* s, const std::string& data, std::size_t blockSize) {
  CapiRun r;
  Collector c{&r.hits, 0};
  Blocks b{&data, blockSize};
  r.status = vorlex_search_stream(s, readBlock, &b, collect, &c, &r.stats);
  r.osError = vorlex_os_error(s);
  return r;
}

std::string numberedLines(const std::vector<HitRecord>& hits) {
  std::string out;
  for (const HitRecord& h : hits) {
    // Five places are a minimum: 7 is padded, 123456 is written in full. The longest 64-bit number
    // has 20 digits, so 32 bytes are enough.
    char number[32];
    std::snprintf(number, sizeof number, "%5llu ", static_cast<unsigned long long>(h.lineNumber));
    out += number;
    out += h.line.c_str();
    out += '\n';
  }
  return out;
}

std::string cutOuts(const std::vector<HitRecord>& hits) {
  std::string out;
  for (const HitRecord& h : hits) {
    const std::string match = h.line.substr(h.matchOffset, h.matchLength);
    // When the match has no zero byte, find returns npos and substr keeps the whole match.
    const std::string text = match.substr(0, match.find('\0'));
    if (!text.empty()) out += text + "\r\n";
  }
  return out;
}

std::string serialized(const std::vector<HitRecord>& hits) {
  std::string out;
  for (const HitRecord& h : hits) {
    // The line's length comes before its bytes, so lines that hold zero bytes or line feeds still
    // compare unambiguously.
    out += std::to_string(h.lineNumber) + " " + std::to_string(h.term) + " " +
           std::to_string(h.matchOffset) + " " + std::to_string(h.matchLength) + " " +
           std::to_string(h.line.size()) + " ";
    out += h.line;
    out += '\n';
  }
  return out;
}

}  // namespace vorlex::test
