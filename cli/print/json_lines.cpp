// Writing the records: each string and each number as ripgrep's JSON printer lays it out.
#include "cli/print/json_lines.h"

#include <cstdio>

#include "decode/unicode_map.h"

namespace vorlex::cli::json {

namespace {

// {"secs":S,"nanos":N,"human":"0.000027s"}; the summary's objects have their keys in
// alphabetical order, the end record's in field order.
void appendElapsed(std::string& out, uint64_t nanos, bool alphabetical) {
  const uint64_t secs = nanos / 1000000000u;
  // The remainder below one second: 1500000000 gives secs 1, nanos 500000000 and human
  // "1.500000s".
  const uint64_t rest = nanos % 1000000000u;
  // Room enough for the largest uint64_t, which prints as 11 digits, a point, 6 decimals and "s".
  char human[48];
  std::snprintf(human, sizeof human, "%.6fs", static_cast<double>(nanos) / 1e9);
  const std::string s = "\"secs\":" + std::to_string(secs);
  const std::string n = "\"nanos\":" + std::to_string(rest);
  const std::string h = std::string("\"human\":\"") + human + "\"";
  out += '{';
  out += alphabetical ? h + "," + n + "," + s : s + "," + n + "," + h;
  out += '}';
}

// The key is written without escaping, so it must need none. Pass comma as false for the last
// member of an object, because JSON allows no trailing comma.
void appendNumber(std::string& out, const char* key, uint64_t value, bool comma = true) {
  out += '"';
  out += key;
  out += "\":";
  out += std::to_string(value);
  if (comma) out += ',';
}

}  // namespace

bool isUtf8(const char* bytes, std::size_t n) {
  for (std::size_t i = 0; i < n;) {
    // ASCII bytes are passed here without a call to the decoder. Empty input skips the loop and
    // counts as valid, so appendData() writes it as an empty text.
    if (static_cast<unsigned char>(bytes[i]) < 0x80) {
      ++i;
      continue;
    }
    std::size_t length;
    bool complete;
    if (decodeUtf8(bytes + i, n - i, &length, &complete) == kNoCharacter) return false;
    i += length;
  }
  return true;
}

void appendBase64(std::string& out, const char* bytes, std::size_t n) {
  static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  // Read as unsigned, or bytes from 0x80 up could be sign-extended and spoil the bits of their
  // neighbours in v.
  const auto* b = reinterpret_cast<const unsigned char*>(bytes);
  std::size_t i = 0;
  // Each full group of three bytes makes 24 bits, written as four digits of 6 bits: "Man" becomes
  // "TWFu". The top digit needs no mask because v stays below 1 << 24.
  for (; i + 3 <= n; i += 3) {
    const uint32_t v = uint32_t{b[i]} << 16 | uint32_t{b[i + 1]} << 8 | b[i + 2];
    out += kDigits[v >> 18];
    out += kDigits[(v >> 12) & 63];
    out += kDigits[(v >> 6) & 63];
    out += kDigits[v & 63];
  }
  // One or two bytes are left over, and the absent ones count as zero bits. "M" gives "TQ==" and
  // "Ma" gives "TWE=", so the output length is always a multiple of four.
  if (i < n) {
    const uint32_t v = uint32_t{b[i]} << 16 | (i + 1 < n ? uint32_t{b[i + 1]} << 8 : 0);
    out += kDigits[v >> 18];
    out += kDigits[(v >> 12) & 63];
    out += i + 1 < n ? kDigits[(v >> 6) & 63] : '=';
    out += '=';
  }
}

// Bytes from 0x80 up are copied unchanged, so the caller must have made sure that the text is
// UTF-8, as appendData() does with isUtf8().
void appendString(std::string& out, const char* utf8, std::size_t n) {
  static const char kHex[] = "0123456789abcdef";
  out += '"';
  for (std::size_t i = 0; i < n; ++i) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    switch (b) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (b < 0x20) {
          out += "\\u00";
          out += kHex[b >> 4];
          out += kHex[b & 15];
        } else {
          out += static_cast<char>(b);
        }
    }
  }
  out += '"';
}

void appendData(std::string& out, const char* bytes, std::size_t n) {
  // The choice is made for the whole string: a single invalid byte sends all of it to base64. That
  // alphabet has no quote or backslash, so the digits need no escaping.
  if (isUtf8(bytes, n)) {
    out += "{\"text\":";
    appendString(out, bytes, n);
  } else {
    out += "{\"bytes\":\"";
    appendBase64(out, bytes, n);
    out += '"';
  }
  out += '}';
}

void appendBegin(std::string& out, const std::string& path) {
  out += "{\"type\":\"begin\",\"data\":{\"path\":";
  appendData(out, path);
  // The record's only raw line feed, since those within a path are escaped or encoded; readers can
  // split records at line feeds.
  out += "}}\n";
}

void appendEnd(std::string& out, const std::string& path, int64_t binaryOffset,
               const Stats& stats) {
  out += "{\"type\":\"end\",\"data\":{\"path\":";
  appendData(out, path);
  out += ",\"binary_offset\":";
  // Offset 0 is a real place, the first byte, so only negative values become null.
  out += binaryOffset < 0 ? std::string("null") : std::to_string(binaryOffset);
  out += ",\"stats\":{\"elapsed\":";
  appendElapsed(out, stats.elapsedNanos, false);
  out += ',';
  appendNumber(out, "searches", stats.searches);
  appendNumber(out, "searches_with_match", stats.searchesWithMatch);
  appendNumber(out, "bytes_searched", stats.bytesSearched);
  appendNumber(out, "bytes_printed", stats.bytesPrinted);
  appendNumber(out, "matched_lines", stats.matchedLines);
  appendNumber(out, "matches", stats.matches, false);
  out += "}}}\n";
}

// Keys are in alphabetical order at every level here, so "data" comes before "type" and the
// counters are ordered differently from those in appendEnd().
void appendSummary(std::string& out, const Stats& stats, uint64_t elapsedTotalNanos) {
  out += "{\"data\":{\"elapsed_total\":";
  appendElapsed(out, elapsedTotalNanos, true);
  out += ",\"stats\":{";
  appendNumber(out, "bytes_printed", stats.bytesPrinted);
  appendNumber(out, "bytes_searched", stats.bytesSearched);
  // Written by hand because its value is an object, which appendNumber() cannot write; the comma
  // after it is added separately too.
  out += "\"elapsed\":";
  appendElapsed(out, stats.elapsedNanos, true);
  out += ',';
  appendNumber(out, "matched_lines", stats.matchedLines);
  appendNumber(out, "matches", stats.matches);
  appendNumber(out, "searches", stats.searches);
  appendNumber(out, "searches_with_match", stats.searchesWithMatch, false);
  out += "}},\"type\":\"summary\"}\n";
}

}  // namespace vorlex::cli::json
