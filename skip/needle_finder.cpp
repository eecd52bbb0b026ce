// NeedleFinder: one needle is searched by two probe bytes at once (16 positions per step
// where SSE2 is at hand); several needles by a table of byte pairs sampled at a stride
// short enough that every occurrence shows one of its pairs whole; needles of one byte
// by a table of first bytes; thousands of needles by a filter of their grams
// (skip/gram_filter.h).
#include "skip/needle_finder.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "skip/simd.h"

namespace vorlex {

namespace {

constexpr std::size_t kMaxStride = 8;

#if VORLEX_AVX2
// The probe comparison 32 positions at a time; answers the first start it verified, or
// null with *done the number of starts it looked at.
VORLEX_AVX2_FUNCTION const char* probeAvx2(const char* from, std::size_t starts,
                                           const std::string& n, std::size_t a, std::size_t b,
                                           std::size_t* done) {
  const __m256i first = _mm256_set1_epi8(n[a]);
  const __m256i second = _mm256_set1_epi8(n[b]);
  std::size_t i = 0;
  for (; i + 32 <= starts; i += 32) {
    const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + i + a));
    const __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + i + b));
    unsigned mask = static_cast<unsigned>(_mm256_movemask_epi8(
        _mm256_and_si256(_mm256_cmpeq_epi8(x, first), _mm256_cmpeq_epi8(y, second))));
    while (mask) {
      const char* c = from + i + __builtin_ctz(mask);
      if (std::memcmp(c, n.data(), n.size()) == 0) return c;
      mask &= mask - 1;
    }
  }
  *done = i;
  return nullptr;
}
#endif

// The two bytes at p as one number (in the machine's byte order: only equality counts).
inline unsigned pairAt(const void* p) {
  uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}

// Samples are taken 64 at a time without a branch: the bit mask of the samples at
// p + k * stride (k < 64) that show one of the needles' pairs. The stride is fixed per
// instance so that every sample is a load at a constant offset.
constexpr std::size_t kBlock = 64;

template <std::size_t Stride>
uint64_t sampleBlock(const uint8_t* present, const char* p) {
  uint64_t shown = 0;
#pragma GCC unroll 64
  for (std::size_t k = 0; k < kBlock; ++k) shown |= uint64_t{present[pairAt(p + k * Stride)]} << k;
  return shown;
}

using SampleBlockFn = uint64_t (*)(const uint8_t*, const char*);
const SampleBlockFn kSampleBlock[kMaxStride] = {
    sampleBlock<1>, sampleBlock<2>, sampleBlock<3>, sampleBlock<4>,
    sampleBlock<5>, sampleBlock<6>, sampleBlock<7>, sampleBlock<8>,
};

}  // namespace

void NeedleFinder::add(const char* bytes, std::size_t n, uint64_t owners) {
  if (!bytes || !n) return;
  needles_.emplace_back(bytes, n);
  owners_.push_back(owners);
}

void NeedleFinder::prepare() {
  std::vector<std::size_t> order(needles_.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(),
            [this](std::size_t a, std::size_t b) { return needles_[a] < needles_[b]; });
  std::vector<std::string> sorted;
  std::vector<uint64_t> owners;
  for (std::size_t i : order) {
    if (!sorted.empty() && sorted.back() == needles_[i]) {
      owners.back() |= owners_[i];
    } else {
      sorted.push_back(needles_[i]);
      owners.push_back(owners_[i]);
    }
  }
  needles_.swap(sorted);
  owners_.swap(owners);
  everyOwner_ = 0;
  for (uint64_t o : owners_) everyOwner_ |= o;
  if (needles_.empty()) {
    method_ = Method::None;
    return;
  }
  if (needles_.size() == 1) {
    method_ = Method::Single;
    probeA_ = 0;
    probeB_ = needles_[0].size() - 1;
    return;
  }
  std::size_t shortest = needles_[0].size();
  for (const std::string& n : needles_) shortest = std::min(shortest, n.size());
  if (shortest == 1) {
    method_ = Method::FirstByte;
    // Sorted needles are grouped by their first byte already.
    std::size_t i = 0;
    for (unsigned b = 0; b < 256; ++b) {
      firstRange_[b] = static_cast<uint32_t>(i);
      while (i < needles_.size() && static_cast<unsigned char>(needles_[i][0]) == b) ++i;
    }
    firstRange_[256] = static_cast<uint32_t>(i);
    return;
  }
  if (needles_.size() > kManyNeedles) {
    method_ = Method::Grams;
    grams_.build(needles_);
    return;
  }
  method_ = Method::Pairs;
  stride_ = std::min(shortest - 1, kMaxStride);
  struct Keyed {
    unsigned pair;
    PairEntry entry;
  };
  std::vector<Keyed> keyed;
  for (std::size_t i = 0; i < needles_.size(); ++i) {
    const char* n = needles_[i].data();
    uint32_t head = 0;
    std::memcpy(&head, n, std::min<std::size_t>(4, needles_[i].size()));
    for (std::size_t off = 0; off < stride_; ++off) {
      keyed.push_back(
          {pairAt(n + off), {head, static_cast<uint16_t>(off), static_cast<uint16_t>(i)}});
    }
  }
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const Keyed& a, const Keyed& b) { return a.pair < b.pair; });
  pairPresent_.assign(65536, 0);
  pairGroup_.assign(65536, 0);
  // An entry at offset 0 of a needle of two bytes has no neighbour pair in the needle.
  neighbours_ = shortest >= 3;
  before_.assign(65536, 0);
  after_.assign(65536, 0);
  for (const Keyed& k : keyed) {
    const char* n = needles_[k.entry.needle].data();
    if (k.entry.offset > 0) {
      before_[pairAt(n + k.entry.offset - 1)] = 1;
    } else {
      after_[pairAt(n + 1)] = 1;
    }
  }
  for (std::size_t k = 0; k < keyed.size();) {
    std::size_t e = k;
    while (e < keyed.size() && keyed[e].pair == keyed[k].pair) ++e;
    groups_.push_back({static_cast<uint32_t>(entries_.size()), static_cast<uint32_t>(e - k)});
    pairPresent_[keyed[k].pair] = 1;
    pairGroup_[keyed[k].pair] = static_cast<uint16_t>(groups_.size());
    for (; k < e; ++k) entries_.push_back(keyed[k].entry);
  }
}

void NeedleFinder::tune(const char* sample, std::size_t n) {
  if (method_ != Method::Single || needles_[0].size() < 2 || n == 0) return;
  uint32_t count[256] = {};
  for (std::size_t i = 0; i < n; ++i) ++count[static_cast<unsigned char>(sample[i])];
  const std::string& needle = needles_[0];
  auto seen = [&](std::size_t i) { return uint64_t{count[static_cast<unsigned char>(needle[i])]}; };
  uint64_t best = UINT64_MAX;
  for (std::size_t a = 0; a < needle.size(); ++a) {
    for (std::size_t b = a + 1; b < needle.size(); ++b) {
      if (seen(a) * seen(b) < best) {
        best = seen(a) * seen(b);
        probeA_ = a;
        probeB_ = b;
      }
    }
  }
}

const char* NeedleFinder::find(const char* from, const char* end, uint64_t* owners) const {
  uint64_t ignored;
  if (!owners) owners = &ignored;
  *owners = 0;
  if (!from || end <= from) return nullptr;
  const char* hit = nullptr;
  switch (method_) {
    case Method::None: break;
    case Method::Single: hit = findSingle(from, end, owners); break;
    case Method::FirstByte: hit = findByFirstByte(from, end, owners); break;
    case Method::Pairs: hit = findByPairs(from, end, owners); break;
    case Method::Grams: hit = grams_.find(from, end, needles_, owners_, owners); break;
  }
  if (!hit) *owners = 0;
  return hit;
}

uint64_t NeedleFinder::ownersIn(const char* from, const char* end) const {
  uint64_t all = 0, here;
  int idle = 0;  // occurrences in a row that brought no new owner
  // Once every owner is in, later occurrences add nothing.
  for (const char* p = from; all != everyOwner_ && (p = find(p, end, &here)) != nullptr; ++p) {
    idle = (here & ~all) != 0 ? 0 : idle + 1;
    all |= here;
    if (idle == kIdleOccurrences) {
      // Some needle occurs nearly everywhere: rather than meet it at every position, look
      // once, from here on, for each needle that would add an owner.
      const std::string_view rest(p, static_cast<std::size_t>(end - p));
      for (std::size_t i = 0; i < needles_.size(); ++i) {
        if ((owners_[i] & ~all) != 0 && rest.find(needles_[i]) != std::string_view::npos) {
          all |= owners_[i];
        }
      }
      break;
    }
  }
  return all;
}

const char* NeedleFinder::findSingle(const char* from, const char* end, uint64_t* owners) const {
  *owners = owners_[0];
  const std::string& n = needles_[0];
  const std::size_t len = n.size();
  if (static_cast<std::size_t>(end - from) < len) return nullptr;
  if (len == 1) return static_cast<const char*>(std::memchr(from, n[0], end - from));
  const std::size_t starts = static_cast<std::size_t>(end - from) - len + 1;
  const std::size_t a = probeA_, b = probeB_;
  std::size_t i = 0;
#if VORLEX_AVX2
  if (haveAvx2()) {
    if (const char* hit = probeAvx2(from, starts, n, a, b, &i)) return hit;
  }
#endif
#if defined(__SSE2__)
  const __m128i first = _mm_set1_epi8(n[a]);
  const __m128i second = _mm_set1_epi8(n[b]);
  for (; i + 16 <= starts; i += 16) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i + a));
    const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i + b));
    unsigned mask = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(x, first), _mm_cmpeq_epi8(y, second))));
    while (mask) {
      const char* c = from + i + __builtin_ctz(mask);
      if (std::memcmp(c, n.data(), len) == 0) return c;
      mask &= mask - 1;
    }
  }
#endif
  while (i < starts) {
    const void* hit = std::memchr(from + i + a, n[a], starts - i);
    if (!hit) return nullptr;
    const char* c = static_cast<const char*>(hit) - a;
    if (c[b] == n[b] && std::memcmp(c, n.data(), len) == 0) return c;
    i = static_cast<std::size_t>(c - from) + 1;
  }
  return nullptr;
}

const char* NeedleFinder::findByFirstByte(const char* from, const char* end,
                                          uint64_t* owners) const {
  for (const char* p = from; p < end; ++p) {
    const auto b = static_cast<unsigned char>(*p);
    for (uint32_t k = firstRange_[b]; k < firstRange_[b + 1]; ++k) {
      const std::string& n = needles_[k];
      if (static_cast<std::size_t>(end - p) >= n.size() &&
          std::memcmp(p, n.data(), n.size()) == 0) {
        *owners |= owners_[k];
      }
    }
    if (*owners) return p;
  }
  return nullptr;
}

inline bool NeedleFinder::needleAt(const char* p, std::size_t room, const PairEntry& e) const {
  const std::string& n = needles_[e.needle];
  if (room < 4) return n.size() <= room && std::memcmp(p, n.data(), n.size()) == 0;
  uint32_t head;
  std::memcpy(&head, p, 4);
  if (n.size() < 4) {
    // Only the needle's own bytes count; the padding in e.head is zero.
    std::memset(reinterpret_cast<char*>(&head) + n.size(), 0, 4 - n.size());
    return head == e.head;
  }
  if (head != e.head || n.size() > room) return false;
  if (n.size() <= 8) {
    // The last four bytes, which overlap the head when the needle is shorter than eight.
    uint32_t tail, needleTail;
    std::memcpy(&tail, p + n.size() - 4, 4);
    std::memcpy(&needleTail, n.data() + n.size() - 4, 4);
    return tail == needleTail;
  }
  return std::memcmp(p + 4, n.data() + 4, n.size() - 4) == 0;
}

inline bool NeedleFinder::neighbourFits(const char* from, std::size_t size, std::size_t j) const {
  if (!neighbours_) return true;
  return (j > 0 && before_[pairAt(from + j - 1)]) || (j + 2 < size && after_[pairAt(from + j + 1)]);
}

const char* NeedleFinder::verifyPair(const char* from, std::size_t size, std::size_t j,
                                     uint64_t* owners) const {
  const PairGroup& group = groups_[pairGroup_[pairAt(from + j)] - 1];
  // Every needle occurrence starting at or before j and after the previous sample shows a
  // pair here; the leftmost verified one wins.
  const char* best = nullptr;
  for (uint32_t k = group.first; k < group.first + group.count; ++k) {
    const PairEntry& e = entries_[k];
    if (e.offset > j) continue;
    const std::size_t start = j - e.offset;
    if (best && from + start > best) continue;
    if (!needleAt(from + start, size - start, e)) continue;
    if (from + start != best) *owners = 0;
    best = from + start;
    *owners |= owners_[e.needle];
  }
  return best;
}

const char* NeedleFinder::findByPairs(const char* from, const char* end, uint64_t* owners) const {
  const std::size_t size = static_cast<std::size_t>(end - from);
  const uint8_t* present = pairPresent_.data();
  const std::size_t s = stride_;
  const SampleBlockFn sample = kSampleBlock[s - 1];
  // The samples of a block that show a pair are then tested further in order.
  std::size_t j = 0;
  for (; j + (kBlock - 1) * s + 1 < size; j += kBlock * s) {
    uint64_t shown = sample(present, from + j);
    while (shown) {
      const std::size_t at = j + static_cast<std::size_t>(__builtin_ctzll(shown)) * s;
      shown &= shown - 1;
      if (!neighbourFits(from, size, at)) continue;
      if (const char* hit = verifyPair(from, size, at, owners)) return hit;
    }
  }
  for (; j + 1 < size; j += s) {
    if (!present[pairAt(from + j)] || !neighbourFits(from, size, j)) continue;
    if (const char* hit = verifyPair(from, size, j, owners)) return hit;
  }
  return nullptr;
}

}  // namespace vorlex
