// Counting line pieces quickly: line feeds are counted 2048 bytes at a time; only a
// block without any line feed can belong to a physical line long enough to be cut,
// and then the range is walked line by line.
#include "skip/line_pieces.h"

#include <cstring>

#include "platform/simd.h"

namespace vorlex {

namespace {

constexpr std::size_t kChunk = 2048;  // a cut line spans at least one whole chunk

#if VORLEX_AVX2
VORLEX_AVX2_FUNCTION std::size_t countLineFeedsAvx2(const char* p, std::size_t n) {
  std::size_t count = 0;
  std::size_t i = 0;
  const __m256i lf = _mm256_set1_epi8('\n');
  while (i + 32 <= n) {
    __m256i acc = _mm256_setzero_si256();
    std::size_t steps = 0;
    for (; i + 32 <= n && steps < 255; i += 32, ++steps) {
      const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i));
      acc = _mm256_sub_epi8(acc, _mm256_cmpeq_epi8(v, lf));
    }
    const __m256i sums = _mm256_sad_epu8(acc, _mm256_setzero_si256());
    count +=
        static_cast<std::size_t>(_mm256_extract_epi64(sums, 0) + _mm256_extract_epi64(sums, 1) +
                                 _mm256_extract_epi64(sums, 2) + _mm256_extract_epi64(sums, 3));
  }
  for (; i < n; ++i) count += p[i] == '\n';
  return count;
}
#endif

std::size_t countLineFeeds(const char* p, std::size_t n) {
#if VORLEX_AVX2
  if (haveAvx2()) return countLineFeedsAvx2(p, n);
#endif
  std::size_t count = 0;
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i lf = _mm_set1_epi8('\n');
  while (i + 16 <= n) {
    // Byte counters hold at most 255 steps before they are summed.
    __m128i acc = _mm_setzero_si128();
    std::size_t steps = 0;
    for (; i + 16 <= n && steps < 255; i += 16, ++steps) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
      acc = _mm_sub_epi8(acc, _mm_cmpeq_epi8(v, lf));
    }
    const __m128i sums = _mm_sad_epu8(acc, _mm_setzero_si128());
    count += static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
             static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
  }
#endif
  for (; i < n; ++i) count += p[i] == '\n';
  return count;
}

// Walks the physical lines: each one of length L that ends in a line feed gives
// L / limit + 1 pieces; the unfinished rest up to a piece start gives rest / limit.
std::size_t countPiecesByLines(const char* from, const char* to, std::size_t limit) {
  std::size_t pieces = 0;
  const char* p = from;
  while (p < to) {
    const void* lf = std::memchr(p, '\n', static_cast<std::size_t>(to - p));
    const char* lineEnd = lf ? static_cast<const char*>(lf) : to;
    pieces += static_cast<std::size_t>(lineEnd - p) / limit;
    if (!lf) break;
    ++pieces;
    p = lineEnd + 1;
  }
  return pieces;
}

}  // namespace

std::size_t countPieces(const char* from, const char* to, std::size_t limit) {
  if (to <= from) return 0;
  const std::size_t n = static_cast<std::size_t>(to - from);
  if (limit == kNoPieceLimit) return countLineFeeds(from, n);  // no line is ever cut
  std::size_t feeds = 0;
  std::size_t i = 0;
  for (; i + kChunk <= n; i += kChunk) {
    const std::size_t inChunk = countLineFeeds(from + i, kChunk);
    if (inChunk == 0) return countPiecesByLines(from, to, limit);
    feeds += inChunk;
  }
  // The rest is shorter than a chunk; a line cut there would span a whole chunk before.
  return feeds + countLineFeeds(from + i, n - i);
}

const char* lastLineFeed(const char* from, const char* to) {
#if defined(__SSE2__)
  // Sixteen bytes at a time from the end: the line start before a needle is most often
  // a few dozen bytes back.
  const __m128i lf = _mm_set1_epi8('\n');
  for (; to - from >= 16; to -= 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to - 16));
    const auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lf)));
    if (mask != 0) return to - 16 + (31 - __builtin_clz(mask));
  }
#endif
  for (const char* p = to; p > from;) {
    --p;
    if (*p == '\n') return p;
  }
  return nullptr;
}

const char* pieceStartOf(const char* from, const char* p, std::size_t limit) {
  const char* lf = lastLineFeed(from, p);
  const char* lineStart = lf ? lf + 1 : from;
  return lineStart + static_cast<std::size_t>(p - lineStart) / limit * limit;
}

const char* pieceEnd(const char* start, const char* end, std::size_t limit) {
  const std::size_t room = static_cast<std::size_t>(end - start);
  const std::size_t look = room < limit ? room : limit;
  if (const void* lf = std::memchr(start, '\n', look)) return static_cast<const char*>(lf);
  return room >= limit ? start + limit : nullptr;
}

const char* unfinishedPieceStart(const char* from, const char* end, std::size_t limit) {
  return pieceStartOf(from, end, limit);
}

}  // namespace vorlex
