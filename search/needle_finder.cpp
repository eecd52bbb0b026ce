// NeedleFinder: one needle is searched by two probe bytes at once (16 positions per step
// where SSE2 is at hand); several needles by a bit table of byte pairs sampled at a
// stride short enough that every occurrence shows one of its pairs; needles of one byte
// by a table of first bytes.
#include "search/needle_finder.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vorlex {

namespace {

// Finds the leftmost place in a byte range where one of a set of needles occurs. Needles are
// collected by add, then prepare sorts them, drops duplicates and picks the search method with its
// tables, and find dispatches on that method. Needles added after prepare are missing from those
// tables, so prepare has to follow the last add. The result is a position and does not tell which
// needle was found there.
constexpr std::size_t kMaxStride = 8;

// The first byte is the low one, so "ab" gives 0x6261.
inline unsigned pairAt(const unsigned char* p) { return p[0] | (p[1] << 8); }

}  // namespace

// Empty needles are dropped, since the length arithmetic in prepare and findSingle needs at least
// one byte.
void NeedleFinder::add(const char* bytes, std::size_t n) {
  if (bytes && n) needles_.emplace_back(bytes, n);
}

void NeedleFinder::prepare() {
  std::sort(needles_.begin(), needles_.end());
  needles_.erase(std::unique(needles_.begin(), needles_.end()), needles_.end());
  if (needles_.empty()) {
    method_ = Method::None;
    return;
  }
  if (needles_.size() == 1) {
    method_ = Method::Single;
    return;
  }
  std::size_t shortest = needles_[0].size();
  for (const std::string& n : needles_) shortest = std::min(shortest, n.size());
  if (shortest == 1) {
    method_ = Method::FirstByte;
    // Sorted needles are grouped by their first byte already.
    std::size_t i = 0;
    // Needles starting with byte b are those from firstRange_[b] up to firstRange_[b + 1]: for
    // "a", "b", "bc" the entries for 'a', 'b' and 'c' are 0, 1 and 3. Entry 256 closes the range
    // of byte 255.
    for (unsigned b = 0; b < 256; ++b) {
      firstRange_[b] = static_cast<uint32_t>(i);
      while (i < needles_.size() && static_cast<unsigned char>(needles_[i][0]) == b) ++i;
    }
    firstRange_[256] = static_cast<uint32_t>(i);
    return;
  }
  method_ = Method::Pairs;
  // A needle of n bytes holds n - 1 pairs, so with a shortest needle of 4 the stride is 3 and
  // offsets 0 to 2 are entered. An occurrence starting at 4 is then seen by the sample at 6,
  // through its pair at offset 2.
  stride_ = std::min(shortest - 1, kMaxStride);
  pairBits_.assign(65536 / 64, 0);
  for (std::size_t i = 0; i < needles_.size(); ++i) {
    const auto* n = reinterpret_cast<const unsigned char*>(needles_[i].data());
    for (std::size_t off = 0; off < stride_; ++off) {
      const unsigned pair = pairAt(n + off);
      pairBits_[pair >> 6] |= uint64_t{1} << (pair & 63);
      pairEntries_.push_back({static_cast<uint16_t>(pair), static_cast<uint16_t>(off),
                              static_cast<uint32_t>(i)});
    }
  }
  // findByPairs looks entries up by binary search, which needs them ordered by pair.
  std::sort(pairEntries_.begin(), pairEntries_.end(),
            [](const PairEntry& a, const PairEntry& b) { return a.pair < b.pair; });
}

const char* NeedleFinder::find(const char* from, const char* end) const {
  if (!from || end <= from) return nullptr;
  switch (method_) {
    case Method::None:
      return nullptr;
    case Method::Single:
      return findSingle(from, end);
    case Method::FirstByte:
      return findByFirstByte(from, end);
    case Method::Pairs:
      return findByPairs(from, end);
  }
  return nullptr;
}

const char* NeedleFinder::findSingle(const char* from, const char* end) const {
  const std::string& n = needles_[0];
  const std::size_t len = n.size();
  if (static_cast<std::size_t>(end - from) < len) return nullptr;
  // One byte is handled apart because the len - 2 below would wrap around.
  if (len == 1) return static_cast<const char*>(std::memchr(from, n[0], end - from));
  const std::size_t starts = static_cast<std::size_t>(end - from) - len + 1;
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i first = _mm_set1_epi8(n[0]);
  const __m128i last = _mm_set1_epi8(n[len - 1]);
  // Both loads stay inside the range: with 20 bytes and a needle of 5 there are 16 starts, and the
  // second load covers bytes 4 to 19.
  for (; i + 16 <= starts; i += 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i + len - 1));
    unsigned mask = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, last))));
    while (mask) {
      // The lowest set bit is the leftmost candidate, so the first one verified can be returned at
      // once.
      const char* c = from + i + __builtin_ctz(mask);
      if (std::memcmp(c + 1, n.data() + 1, len - 2) == 0) return c;
      mask &= mask - 1;
    }
  }
#endif
  // Takes the starts left over from the 16-byte steps, or all of them without SSE2.
  while (i < starts) {
    const void* hit = std::memchr(from + i, n[0], starts - i);
    if (!hit) return nullptr;
    const char* c = static_cast<const char*>(hit);
    if (c[len - 1] == n[len - 1] && std::memcmp(c, n.data(), len) == 0) return c;
    i = static_cast<std::size_t>(c - from) + 1;
  }
  return nullptr;
}

const char* NeedleFinder::findByFirstByte(const char* from, const char* end) const {
  for (const char* p = from; p < end; ++p) {
    const auto b = static_cast<unsigned char>(*p);
    for (uint32_t k = firstRange_[b]; k < firstRange_[b + 1]; ++k) {
      const std::string& n = needles_[k];
      // Longer needles can share this table with the one-byte ones, so the bytes left must be
      // checked before comparing.
      if (static_cast<std::size_t>(end - p) >= n.size() &&
          std::memcmp(p, n.data(), n.size()) == 0) {
        return p;
      }
    }
  }
  return nullptr;
}

const char* NeedleFinder::findByPairs(const char* from, const char* end) const {
  const auto* text = reinterpret_cast<const unsigned char*>(from);
  const std::size_t size = static_cast<std::size_t>(end - from);
  const uint64_t* bits = pairBits_.data();
  for (std::size_t j = 0; j + 1 < size; j += stride_) {
    const unsigned pair = pairAt(text + j);
    // A clear bit means no needle has this pair at an entered offset, which spares the binary
    // search.
    if (!(bits[pair >> 6] >> (pair & 63) & 1)) continue;
    // Every needle occurrence starting at or before j and not before the previous sample
    // shows a pair here; the leftmost verified one wins.
    const char* best = nullptr;
    auto range = std::equal_range(
        pairEntries_.begin(), pairEntries_.end(), PairEntry{static_cast<uint16_t>(pair), 0, 0},
        [](const PairEntry& a, const PairEntry& b) { return a.pair < b.pair; });
    for (auto e = range.first; e != range.second; ++e) {
      // Such an occurrence would begin before the range.
      if (e->offset > j) continue;
      const std::size_t start = j - e->offset;
      const std::string& n = needles_[e->needle];
      if (start + n.size() > size) continue;
      if (best && from + start >= best) continue;
      if (std::memcmp(from + start, n.data(), n.size()) == 0) best = from + start;
    }
    if (best) return best;
  }
  return nullptr;
}

}  // namespace vorlex
