// The JIS planes through iconv: EUC-JISX0213 and EUC-JP-MS, each read to UTF-32LE.
#ifndef _WIN32
#include <iconv.h>

#include <cstring>

#include "decode/jis_map.h"

namespace vorlex {

namespace {

const iconv_t kNoHandle = reinterpret_cast<iconv_t>(-1);

// The characters of an EUC code in one of the two encodings (opened on first use; an
// encoding iconv lacks has no characters).
bool lookUp(int which, const char* code, std::size_t n, JisChar* out) {
  static iconv_t handles[2] = {kNoHandle, kNoHandle};
  static bool tried[2] = {false, false};
  static const char* const kNames[2] = {"EUC-JISX0213", "EUC-JP-MS"};
  if (!tried[which]) {
    tried[which] = true;
    handles[which] = iconv_open("UTF-32LE", kNames[which]);
  }
  const iconv_t h = handles[which];
  if (h == kNoHandle) return false;
  // A conversion that ends with its flush leaves the state initial; one that failed is
  // reset before the next (every code is looked up alone, some 20,000 of them at once).
  static bool dirty[2] = {false, false};
  if (dirty[which]) iconv(h, nullptr, nullptr, nullptr, nullptr);
  dirty[which] = true;
  char* src = const_cast<char*>(code);
  unsigned char bytes[16];
  char* dst = reinterpret_cast<char*>(bytes);
  std::size_t left = n, space = sizeof bytes;
  if (iconv(h, &src, &left, &dst, &space) == static_cast<std::size_t>(-1) || left != 0)
    return false;
  if (iconv(h, nullptr, nullptr, &dst, &space) == static_cast<std::size_t>(-1)) return false;
  dirty[which] = false;
  const std::size_t got = (sizeof bytes - space) / 4;
  if (got < 1 || got > 2) return false;
  out->count = static_cast<int>(got);
  for (std::size_t k = 0; k < got; ++k) {
    const unsigned char* b = bytes + 4 * k;
    out->codePoint[k] = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
  }
  return true;
}

bool privateUse(const JisChar& c) {
  return c.count == 1 && c.codePoint[0] >= 0xE000 && c.codePoint[0] <= 0xF8FF;
}

}  // namespace

bool platformJisChar(int plane, unsigned row, unsigned cell, JisChar* out) {
  char code[3];
  std::size_t n = 0;
  if (plane == 2) code[n++] = static_cast<char>(0x8F);
  code[n++] = static_cast<char>(0xA0 + row);
  code[n++] = static_cast<char>(0xA0 + cell);
  enum { kJisX0213, kEucJpMs };
  if (plane == 1) return lookUp(kJisX0213, code, n, out) || lookUp(kEucJpMs, code, n, out);
  JisChar ms;
  const bool hasMs = lookUp(kEucJpMs, code, n, &ms);
  if (hasMs && !privateUse(ms)) {
    *out = ms;
    return true;
  }
  if (lookUp(kJisX0213, code, n, out)) return true;
  if (hasMs) *out = ms;
  return hasMs;
}

}  // namespace vorlex
#endif
