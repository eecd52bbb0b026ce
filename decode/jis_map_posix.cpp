// The JIS planes through iconv: EUC-JISX0213 and EUC-JP-MS, each read to UTF-32LE. A row's
// 94 codes are converted in one call (a search in EUC-JP looks up every code, row by row,
// to spell its needles; a text's characters come mostly from a few rows), the codes one
// after another, each followed by a line feed, whose U+000A in the output ends the
// characters of each code; a code iconv refuses has none, and the conversion goes on at
// the next.
#ifndef _WIN32
#include <errno.h>
#include <iconv.h>

#include <cstring>

#include "decode/jis_map.h"

namespace vorlex {

namespace {

const iconv_t kNoHandle = reinterpret_cast<iconv_t>(-1);
constexpr unsigned kCells = 94;

// The last row converted in one encoding and plane.
struct Row {
  unsigned row = 0;  // 0: none yet
  bool found[kCells] = {};
  JisChar chars[kCells];
};

// The converter of an encoding (opened on first use; an encoding iconv lacks has none).
iconv_t handleOf(int which) {
  static iconv_t handles[2] = {kNoHandle, kNoHandle};
  static bool tried[2] = {false, false};
  static const char* const kNames[2] = {"EUC-JISX0213", "EUC-JP-MS"};
  if (!tried[which]) {
    tried[which] = true;
    handles[which] = iconv_open("UTF-32LE", kNames[which]);
  }
  return handles[which];
}

void convertRow(int which, int plane, unsigned row, Row& r) {
  r.row = row;
  std::memset(r.found, 0, sizeof r.found);
  const iconv_t h = handleOf(which);
  if (h == kNoHandle) return;
  char in[kCells * 4];
  std::size_t start[kCells + 1];
  std::size_t n = 0;
  for (unsigned k = 0; k < kCells; ++k) {
    start[k] = n;
    if (plane == 2) in[n++] = static_cast<char>(0x8F);
    in[n++] = static_cast<char>(0xA0 + row);
    in[n++] = static_cast<char>(0xA1 + k);
    in[n++] = '\n';
  }
  start[kCells] = n;
  bool refused[kCells] = {};
  uint32_t out[kCells * 4];  // a code gives two characters at most, and its line feed
  char* const begin = reinterpret_cast<char*>(out);
  char* src = in;
  char* dst = begin;
  std::size_t left = n, space = sizeof out;
  iconv(h, nullptr, nullptr, nullptr, nullptr);
  while (left > 0 && iconv(h, &src, &left, &dst, &space) == static_cast<std::size_t>(-1)) {
    if (errno != EILSEQ && errno != EINVAL) return;
    // The code that holds the byte it stopped at has no character: what it gave of it is
    // dropped (back to the last line feed), and the conversion goes on at the next code.
    const std::size_t at = static_cast<std::size_t>(src - in);
    unsigned k = 0;
    while (start[k + 1] <= at) ++k;
    refused[k] = true;
    std::size_t kept = static_cast<std::size_t>(dst - begin) / 4;
    while (kept > 0 && out[kept - 1] != 0x0A) --kept;
    dst = begin + 4 * kept;
    space = sizeof out - 4 * kept;
    src = in + start[k + 1];
    left = n - start[k + 1];
    iconv(h, nullptr, nullptr, nullptr, nullptr);
  }
  if (iconv(h, nullptr, nullptr, &dst, &space) == static_cast<std::size_t>(-1)) return;
  // UTF-32LE is the machine's order on the platforms iconv serves here; read it bytewise.
  const std::size_t units = static_cast<std::size_t>(dst - begin) / 4;
  const auto unit = [&](std::size_t i) {
    const unsigned char* b = reinterpret_cast<const unsigned char*>(out + i);
    return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
  };
  std::size_t i = 0;
  for (unsigned k = 0; k < kCells && i < units; ++k) {
    if (refused[k]) continue;
    std::size_t e = i;
    while (e < units && unit(e) != 0x0A) ++e;
    if (e == units) return;  // no line feed: the rest cannot be told apart
    const std::size_t got = e - i;
    if (got >= 1 && got <= 2) {
      r.found[k] = true;
      r.chars[k].count = static_cast<int>(got);
      for (std::size_t c = 0; c < got; ++c) r.chars[k].codePoint[c] = unit(i + c);
    }
    i = e + 1;
  }
}

// The characters of a code in one of the two encodings.
bool lookUp(int which, int plane, unsigned row, unsigned cell, JisChar* out) {
  static Row rows[2][2];
  Row& r = rows[which][plane - 1];
  if (r.row != row) convertRow(which, plane, row, r);
  if (!r.found[cell - 1]) return false;
  *out = r.chars[cell - 1];
  return true;
}

bool privateUse(const JisChar& c) {
  return c.count == 1 && c.codePoint[0] >= 0xE000 && c.codePoint[0] <= 0xF8FF;
}

}  // namespace

bool platformJisChar(int plane, unsigned row, unsigned cell, JisChar* out) {
  enum { kJisX0213, kEucJpMs };
  if (plane == 1) {
    return lookUp(kJisX0213, plane, row, cell, out) || lookUp(kEucJpMs, plane, row, cell, out);
  }
  JisChar ms;
  const bool hasMs = lookUp(kEucJpMs, plane, row, cell, &ms);
  if (hasMs && !privateUse(ms)) {
    *out = ms;
    return true;
  }
  if (lookUp(kJisX0213, plane, row, cell, out)) return true;
  if (hasMs) *out = ms;
  return hasMs;
}

}  // namespace vorlex
#endif
