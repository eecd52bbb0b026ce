// JSON Lines records of a search, in the schema editors and scripts read from ripgrep's
// --json: "begin" before a file's first printed line, "match" and "context" for its
// lines, "end" after them with the file's statistics, and one "summary" at the end of
// the run. Strings are written as serde_json writes them (only '"', '\' and control
// characters escaped), and the keys in ripgrep's order, so that its readers take ours
// byte for byte. Text that is valid UTF-8 is written as {"text":...}, any other bytes as
// {"bytes":BASE64}.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vorlex::cli::json {

// Whether bytes[0..n) are valid UTF-8 (as a JSON string must be).
bool isUtf8(const char* bytes, std::size_t n);
// Appends bytes[0..n) in standard base64 with padding.
void appendBase64(std::string& out, const char* bytes, std::size_t n);
// Appends a JSON string of UTF-8 text.
void appendString(std::string& out, const char* utf8, std::size_t n);
// Appends {"text":...} when bytes[0..n) are UTF-8, else {"bytes":...}.
void appendData(std::string& out, const char* bytes, std::size_t n);
inline void appendData(std::string& out, const std::string& bytes) {
  appendData(out, bytes.data(), bytes.size());
}

// What a file's search counted, as its "end" record and the "summary" give it.
struct Stats {
  uint64_t elapsedNanos = 0;
  uint64_t searches = 0;
  uint64_t searchesWithMatch = 0;
  uint64_t bytesSearched = 0;
  uint64_t bytesPrinted = 0;  // the file's records before its "end"
  uint64_t matchedLines = 0;
  uint64_t matches = 0;

  void add(const Stats& s) {
    elapsedNanos += s.elapsedNanos;
    searches += s.searches;
    searchesWithMatch += s.searchesWithMatch;
    bytesSearched += s.bytesSearched;
    bytesPrinted += s.bytesPrinted;
    matchedLines += s.matchedLines;
    matches += s.matches;
  }
};

// The records; path is a file name's bytes.
void appendBegin(std::string& out, const std::string& path);
// binaryOffset: where the first zero byte was found, or -1 for none (null).
void appendEnd(std::string& out, const std::string& path, int64_t binaryOffset, const Stats& stats);
// The run's totals: stats summed over the files that printed a line, the run's time.
void appendSummary(std::string& out, const Stats& stats, uint64_t elapsedTotalNanos);

}  // namespace vorlex::cli::json
