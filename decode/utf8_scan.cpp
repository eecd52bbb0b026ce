// The UTF-8 scan. Where SSE2 is at hand, 16 bytes are checked at once while they hold
// only ASCII and three-byte sequences (nearly all Japanese text): every byte 10xxxxxx must
// be one of the two that follow a lead 1110xxxx, and every such lead must have them, which
// two bit masks tell (with the leads of the chunk before carried over). A chunk that
// holds anything else - two- or four-byte sequences, bytes that begin none, E0 and ED
// leads (which have overlong and surrogate forms) - is checked sequence by sequence.
#include "decode/utf8_scan.h"

#include <cstdint>

#include "platform/simd.h"

namespace vorlex {

namespace {

// Checks the sequence (or ASCII byte) at *at and moves past it; false when the scan is
// over: a sequence is broken (scan->valid is cleared) or cut off by the end of the block.
bool checkSequence(const unsigned char* s, std::size_t n, std::size_t* at, Utf8Scan* scan) {
  const std::size_t i = *at;
  const unsigned char b = s[i];
  if (b < 0x80) {
    *at = i + 1;
    return true;
  }
  std::size_t need;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (b >= 0xC2 && b <= 0xDF) {
    need = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    need = 3;
    if (b == 0xE0) low = 0xA0;
    if (b == 0xED) high = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    need = 4;
    if (b == 0xF0) low = 0x90;
    if (b == 0xF4) high = 0x8F;
  } else {
    scan->valid = false;
    return false;
  }
  for (std::size_t k = 1; k < need; ++k) {
    if (i + k >= n) return false;  // cut off by the end of the block: valid so far
    const unsigned char c = s[i + k];
    if (k == 1 ? (c < low || c > high) : (c & 0xC0) != 0x80) {
      scan->valid = false;
      return false;
    }
  }
  scan->nonAscii = true;
  *at = i + need;
  return true;
}

// The continuation bytes the next chunk must begin with (bit k: its byte k), left by
// leads in the last two bytes of a chunk: 0b11 for a lead in its last byte, 0b01 for
// one in the byte before; and how many bytes back the sequence they end begins.
inline std::size_t pending(unsigned carry) { return carry == 3 ? 1 : carry == 1 ? 2 : 0; }

#if VORLEX_AVX2
// The chunked check 32 bytes at a time, from *at while 32 bytes are left; leaves *at at
// a chunk start with *carry pending, or returns false when the scan is over.
VORLEX_AVX2_FUNCTION bool scanChunksAvx2(const unsigned char* s, std::size_t n, std::size_t* at,
                                         unsigned* carry, Utf8Scan* scan) {
  std::size_t i = *at;
  uint64_t pendingBits = *carry;
  const __m256i leadMask = _mm256_set1_epi8(static_cast<char>(0xF0));
  const __m256i leadForm = _mm256_set1_epi8(static_cast<char>(0xE0));
  const __m256i contMask = _mm256_set1_epi8(static_cast<char>(0xC0));
  const __m256i contForm = _mm256_set1_epi8(static_cast<char>(0x80));
  const __m256i e0 = _mm256_set1_epi8(static_cast<char>(0xE0));
  const __m256i ed = _mm256_set1_epi8(static_cast<char>(0xED));
  while (i + 32 <= n) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
    const auto high = static_cast<uint32_t>(_mm256_movemask_epi8(v));
    if (high == 0 && pendingBits == 0) {
      i += 32;
      continue;
    }
    const auto lead = static_cast<uint32_t>(
        _mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_and_si256(v, leadMask), leadForm)));
    const auto cont = static_cast<uint32_t>(
        _mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_and_si256(v, contMask), contForm)));
    const auto special = static_cast<uint32_t>(
        _mm256_movemask_epi8(_mm256_or_si256(_mm256_cmpeq_epi8(v, e0), _mm256_cmpeq_epi8(v, ed))));
    const uint64_t follow = uint64_t{lead} << 1 | uint64_t{lead} << 2;
    if ((high & ~cont & ~lead) == 0 && special == 0 &&
        cont == static_cast<uint32_t>(follow | pendingBits)) {
      pendingBits = follow >> 32;
      if (lead) scan->nonAscii = true;
      i += 32;
      continue;
    }
    std::size_t from = i - pending(static_cast<unsigned>(pendingBits));
    pendingBits = 0;
    while (from < i + 32) {
      if (!checkSequence(s, n, &from, scan)) return false;
    }
    i = from;
  }
  *at = i;
  *carry = static_cast<unsigned>(pendingBits);
  return true;
}
#endif

}  // namespace

Utf8Scan scanUtf8(const char* block, std::size_t n) {
  Utf8Scan scan;
  const auto* s = reinterpret_cast<const unsigned char*>(block);
  std::size_t i = 0;
#if defined(__SSE2__)
  unsigned carry = 0;
#if VORLEX_AVX2
  if (haveAvx2() && !scanChunksAvx2(s, n, &i, &carry, &scan)) return scan;
#endif
  while (i + 16 <= n) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    const auto high = static_cast<unsigned>(_mm_movemask_epi8(v));
    if (high == 0 && carry == 0) {
      i += 16;
      continue;
    }
    const auto lead = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(v, _mm_set1_epi8(static_cast<char>(0xF0))),
                                         _mm_set1_epi8(static_cast<char>(0xE0)))));
    const auto cont = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(v, _mm_set1_epi8(static_cast<char>(0xC0))),
                                         _mm_set1_epi8(static_cast<char>(0x80)))));
    const auto special = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(static_cast<char>(0xE0))),
                                       _mm_cmpeq_epi8(v, _mm_set1_epi8(static_cast<char>(0xED))))));
    const unsigned follow = lead << 1 | lead << 2;
    if ((high & ~cont & ~lead) == 0 && special == 0 && cont == ((follow | carry) & 0xFFFF)) {
      carry = follow >> 16;
      if (lead) scan.nonAscii = true;
      i += 16;
      continue;
    }
    // From the start of the sequence the chunk begins inside, sequence by sequence past it.
    std::size_t at = i - pending(carry);
    carry = 0;
    while (at < i + 16) {
      if (!checkSequence(s, n, &at, &scan)) return scan;
    }
    i = at;
  }
  i -= pending(carry);
#endif
  while (i < n) {
    if (!checkSequence(s, n, &i, &scan)) return scan;
  }
  return scan;
}

}  // namespace vorlex
