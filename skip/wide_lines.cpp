// Line feeds of 16-bit text counted 16 units at a time (SSE2) or 8 (portable): a unit is
// compared whole, so a 0x0A byte that is half of another character never counts.
#include "skip/wide_lines.h"

#include <cstdint>
#include <cstring>

#include "platform/simd.h"

namespace vorlex {

namespace {

inline bool feedAt(const char* p, bool big) {
  return big ? (p[0] == 0 && p[1] == '\n') : (p[0] == '\n' && p[1] == 0);
}

}  // namespace

std::size_t countWideLineFeeds(const char* from, const char* to, bool big) {
  if (to <= from) return 0;
  const std::size_t n = static_cast<std::size_t>(to - from) & ~std::size_t{1};
  std::size_t count = 0, i = 0;
#if defined(__SSE2__)
  // The unit as a 16-bit lane of this (little-endian) machine.
  const __m128i feed = _mm_set1_epi16(big ? 0x0A00 : 0x000A);
  while (i + 16 <= n) {
    // 16-bit counters hold at most 65535 steps before they are summed.
    __m128i acc = _mm_setzero_si128();
    for (std::size_t steps = 0; i + 16 <= n && steps < 65535; i += 16, ++steps) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
      acc = _mm_sub_epi16(acc, _mm_cmpeq_epi16(v, feed));
    }
    // Pairs of counters summed as 32-bit lanes (unsigned, so by their halves).
    const __m128i low = _mm_and_si128(acc, _mm_set1_epi32(0xFFFF));
    const __m128i sums = _mm_add_epi32(low, _mm_srli_epi32(acc, 16));
    uint32_t lanes[4];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(lanes), sums);
    count += std::size_t{lanes[0]} + lanes[1] + lanes[2] + lanes[3];
  }
#endif
  for (; i < n; i += 2) count += feedAt(from + i, big);
  return count;
}

const char* wideLineStartOf(const char* from, const char* p, bool big) {
  std::size_t i = static_cast<std::size_t>(p - from) & ~std::size_t{1};
  while (i >= 2) {
    if (feedAt(from + i - 2, big)) return from + i;
    i -= 2;
  }
  return from;
}

const char* wideLineEnd(const char* start, const char* end, bool big) {
  const char at = big ? 1 : 0;
  for (const char* p = start; end - p >= 2;) {
    const void* lf = std::memchr(p + at, '\n', static_cast<std::size_t>(end - p - at));
    if (!lf) return nullptr;
    const char* unit = static_cast<const char*>(lf) - at;
    if ((unit - start) % 2 == 0) {
      if (unit + 2 <= end && feedAt(unit, big)) return unit;
      p = unit + 2;
    } else {
      p = unit + 1;
    }
  }
  return nullptr;
}

}  // namespace vorlex
