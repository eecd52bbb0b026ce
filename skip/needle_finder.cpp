// NeedleFinder: one needle is searched by two probe bytes at once (16 positions per step
// where SSE2 is at hand); several needles by a table of byte pairs sampled at a stride
// short enough that every occurrence shows one of its pairs whole; needles of one byte
// by a table of first bytes. A few needles of one length (the forms of a character in
// UTF-8 or UTF-16 all have the same length) are searched as one needle is, by two probe
// offsets, each compared against the small set of bytes the needles show there; thousands
// of needles by a filter of their grams (skip/gram_filter.h).
#include "skip/needle_finder.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/simd.h"

namespace vorlex {

namespace {

constexpr std::size_t kMaxStride = 8;

#if VORLEX_AVX2
// The probe comparison 32 positions at a time; answers the first start it verified, or
// null with *done the number of starts it looked at. With NoteZeros it also looks for
// zero bytes in the first probe's loads (which cover the text from offset a on, 32 bytes
// a step): *clean becomes the end of those it loaded when none held one, else stays.
template <bool NoteZeros>
VORLEX_AVX2_FUNCTION const char* probeAvx2(const char* from, std::size_t starts,
                                           const std::string& n, std::size_t a, std::size_t b,
                                           std::size_t* done, const char** clean) {
  const __m256i first = _mm256_set1_epi8(n[a]);
  const __m256i second = _mm256_set1_epi8(n[b]);
  __m256i zeros = _mm256_setzero_si256();
  std::size_t i = 0;
  for (; i + 32 <= starts; i += 32) {
    const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + i + a));
    const __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + i + b));
    if (NoteZeros) zeros = _mm256_or_si256(zeros, _mm256_cmpeq_epi8(x, _mm256_setzero_si256()));
    unsigned mask = static_cast<unsigned>(_mm256_movemask_epi8(
        _mm256_and_si256(_mm256_cmpeq_epi8(x, first), _mm256_cmpeq_epi8(y, second))));
    while (mask) {
      const char* c = from + i + __builtin_ctz(mask);
      if (std::memcmp(c, n.data(), n.size()) == 0) {
        if (NoteZeros && _mm256_testz_si256(zeros, zeros)) *clean = from + a + i + 32;
        return c;
      }
      mask &= mask - 1;
    }
  }
  if (NoteZeros && _mm256_testz_si256(zeros, zeros)) *clean = from + a + i;
  *done = i;
  return nullptr;
}

// Each byte of x that is one of the four of set, as 0xFF.
VORLEX_AVX2_FUNCTION inline __m256i inSetAvx2(__m256i x, const __m256i* set) {
  return _mm256_or_si256(
      _mm256_or_si256(_mm256_cmpeq_epi8(x, set[0]), _mm256_cmpeq_epi8(x, set[1])),
      _mm256_or_si256(_mm256_cmpeq_epi8(x, set[2]), _mm256_cmpeq_epi8(x, set[3])));
}

// The same for byte sets: the positions (of the first starts) whose byte at a is one of
// setA and whose byte at b is one of setB, 32 at a time, each handed to verify until it
// answers one; *done the number of starts looked at when none did. NoteZeros and clean
// as for probeAvx2.
template <bool NoteZeros, class Verify>
VORLEX_AVX2_FUNCTION const char* probeSetsAvx2(const char* from, std::size_t starts, std::size_t a,
                                               const unsigned char* setA, std::size_t b,
                                               const unsigned char* setB, std::size_t* done,
                                               const char** clean, Verify verify) {
  __m256i va[4], vb[4];
  for (int k = 0; k < 4; ++k) {
    va[k] = _mm256_set1_epi8(static_cast<char>(setA[k]));
    vb[k] = _mm256_set1_epi8(static_cast<char>(setB[k]));
  }
  __m256i zeros = _mm256_setzero_si256();
  std::size_t i = 0;
  for (; i + 32 <= starts; i += 32) {
    const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + i + a));
    const __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + i + b));
    if (NoteZeros) zeros = _mm256_or_si256(zeros, _mm256_cmpeq_epi8(x, _mm256_setzero_si256()));
    unsigned mask = static_cast<unsigned>(
        _mm256_movemask_epi8(_mm256_and_si256(inSetAvx2(x, va), inSetAvx2(y, vb))));
    while (mask) {
      const char* c = from + i + __builtin_ctz(mask);
      if (verify(c)) {
        if (NoteZeros && _mm256_testz_si256(zeros, zeros)) *clean = from + a + i + 32;
        return c;
      }
      mask &= mask - 1;
    }
  }
  if (NoteZeros && _mm256_testz_si256(zeros, zeros)) *clean = from + a + i;
  *done = i;
  return nullptr;
}
#endif

// Whether the n bytes at a and b are the same.
inline bool sameBytes(const char* a, const char* b, std::size_t n) {
  for (; n >= 8; a += 8, b += 8, n -= 8) {
    uint64_t x, y;
    std::memcpy(&x, a, 8);
    std::memcpy(&y, b, 8);
    if (x != y) return false;
  }
  for (; n > 0; ++a, ++b, --n) {
    if (*a != *b) return false;
  }
  return true;
}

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
    grams_.build(needles_, owners_);
    return;
  }
  const bool oneLength = std::all_of(needles_.begin(), needles_.end(),
                                     [&](const std::string& n) { return n.size() == shortest; });
  if (oneLength && needles_.size() <= kMaxProbeNeedles) {
    probeSets_.assign(shortest, std::string());
    std::size_t usable = 0;
    for (std::size_t off = 0; off < shortest; ++off) {
      std::string& set = probeSets_[off];
      for (const std::string& n : needles_) {
        if (set.find(n[off]) == std::string::npos) set += n[off];
      }
      if (set.size() > kMaxProbeBytes) {
        set.clear();
      } else {
        ++usable;
      }
    }
    if (usable >= 2) {
      method_ = Method::Probes;
      probeHeads_.assign(needles_.size(), 0);
      for (std::size_t k = 0; k < needles_.size(); ++k) {
        std::memcpy(&probeHeads_[k], needles_[k].data(), std::min<std::size_t>(4, shortest));
      }
      chooseProbeSets(nullptr);
      return;
    }
    probeSets_.clear();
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

void NeedleFinder::chooseProbeSets(const uint32_t* count) {
  const auto seen = [&](std::size_t off) {
    uint64_t sum = 0;
    for (char c : probeSets_[off]) sum += count[static_cast<unsigned char>(c)];
    return sum;
  };
  uint64_t best = UINT64_MAX;
  for (std::size_t a = 0; a < probeSets_.size(); ++a) {
    for (std::size_t b = a + 1; b < probeSets_.size(); ++b) {
      if (probeSets_[a].empty() || probeSets_[b].empty()) continue;
      // Untuned: the smallest sets, and of those the farthest apart.
      const uint64_t cost = count ? seen(a) * seen(b)
                                  : (probeSets_[a].size() * probeSets_[b].size()) * 4096 -
                                        std::min<std::size_t>(b - a, 4095);
      if (cost < best) {
        best = cost;
        setA_ = a;
        setB_ = b;
      }
    }
  }
  for (std::size_t k = 0; k < kMaxProbeBytes; ++k) {
    const std::string& a = probeSets_[setA_];
    const std::string& b = probeSets_[setB_];
    bytesA_[k] = static_cast<unsigned char>(a[k < a.size() ? k : 0]);
    bytesB_[k] = static_cast<unsigned char>(b[k < b.size() ? k : 0]);
  }
}

void NeedleFinder::tune(const char* sample, std::size_t n) {
  const bool probes = method_ == Method::Probes;
  if ((method_ != Method::Single && !probes) || needles_[0].size() < 2 || n == 0) return;
  uint32_t count[256] = {};
  for (std::size_t i = 0; i < n; ++i) ++count[static_cast<unsigned char>(sample[i])];
  if (probes) {
    chooseProbeSets(count);
    return;
  }
  chooseSingleProbes(sample, n, count);
}

void NeedleFinder::chooseSingleProbes(const char* sample, std::size_t n, const uint32_t* count) {
  const std::string& needle = needles_[0];
  const std::size_t len = needle.size();
  if (n < len) return;
  const auto seen = [&](std::size_t i) {
    return uint64_t{count[static_cast<unsigned char>(needle[i])]};
  };
  std::vector<std::size_t> offsets(len);
  for (std::size_t i = 0; i < len; ++i) offsets[i] = i;
  std::stable_sort(offsets.begin(), offsets.end(),
                   [&](std::size_t x, std::size_t y) { return seen(x) < seen(y); });
  offsets.resize(std::min(len, kProbeCandidates));
  // How often the sample holds needle[a] and needle[b] as far apart as in the needle:
  // counted at the places of the rarer of the two (at most kMeetingSample of them, and
  // scaled to all when there are more).
  const auto together = [&](std::size_t a, std::size_t b) {
    const std::size_t r = seen(a) <= seen(b) ? a : b;
    const std::size_t o = r == a ? b : a;
    const char* p = sample + r;
    const char* const last = sample + (n - len) + r + 1;  // past the last place of r
    uint64_t met = 0, looked = 0;
    while (looked < kMeetingSample && p < last) {
      p = static_cast<const char*>(std::memchr(p, needle[r], static_cast<std::size_t>(last - p)));
      if (!p) break;
      ++looked;
      if (p[static_cast<std::ptrdiff_t>(o) - static_cast<std::ptrdiff_t>(r)] == needle[o]) ++met;
      ++p;
    }
    return looked < kMeetingSample ? met : met * seen(r) / looked;
  };
  struct Cost {
    uint64_t together, apart;
    std::size_t nearness;
    bool operator<(const Cost& c) const {
      if (together != c.together) return together < c.together;
      if (apart != c.apart) return apart < c.apart;
      return nearness < c.nearness;
    }
  };
  bool chosen = false;
  Cost best{};
  for (std::size_t x = 0; x < offsets.size(); ++x) {
    for (std::size_t y = x + 1; y < offsets.size(); ++y) {
      const std::size_t a = std::min(offsets[x], offsets[y]), b = std::max(offsets[x], offsets[y]);
      const Cost cost{together(a, b), seen(a) * seen(b), len - (b - a)};
      if (!chosen || cost < best) {
        chosen = true;
        best = cost;
        probeA_ = a;
        probeB_ = b;
      }
    }
  }
}

const char* NeedleFinder::find(const char* from, const char* end, uint64_t* owners,
                               const char** zeroFreeTo) const {
  uint64_t ignored;
  if (!owners) owners = &ignored;
  *owners = 0;
  if (zeroFreeTo) *zeroFreeTo = from;
  if (!from || end <= from) return nullptr;
  const char* hit = nullptr;
  switch (method_) {
    case Method::None: break;
    case Method::Single: hit = findSingle(from, end, owners, zeroFreeTo); break;
    case Method::FirstByte: hit = findByFirstByte(from, end, owners); break;
    case Method::Pairs: hit = findByPairs(from, end, owners); break;
    case Method::Probes: hit = findByProbes(from, end, owners, zeroFreeTo); break;
    case Method::Grams: hit = grams_.find(from, end, needles_, owners); break;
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

const char* NeedleFinder::findSingle(const char* from, const char* end, uint64_t* owners,
                                     const char** zeroFreeTo) const {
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
    // The probe's loads begin a bytes in: the bytes before them are looked at apart.
    const char* clean = from;
    const bool noting = zeroFreeTo && !std::memchr(from, 0, a);
    const char* hit = noting ? probeAvx2<true>(from, starts, n, a, b, &i, &clean)
                             : probeAvx2<false>(from, starts, n, a, b, &i, &clean);
    if (noting) *zeroFreeTo = clean;
    if (hit) return hit;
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

uint64_t NeedleFinder::ownersAt(const char* p, std::size_t room) const {
  uint64_t found = 0;
  const std::size_t len = needles_[0].size();  // every needle's
  if (len > room) return 0;
  if (len < 4) {
    for (std::size_t k = 0; k < needles_.size(); ++k) {
      if (std::memcmp(p, needles_[k].data(), len) == 0) found |= owners_[k];
    }
    return found;
  }
  // The first four bytes against each needle's, then the rest, eight bytes at a time
  // (needles are short: a call to memcmp would cost more than the compare).
  uint32_t head;
  std::memcpy(&head, p, 4);
  for (std::size_t k = 0; k < needles_.size(); ++k) {
    if (head == probeHeads_[k] && sameBytes(p + 4, needles_[k].data() + 4, len - 4)) {
      found |= owners_[k];
    }
  }
  return found;
}

const char* NeedleFinder::findByProbes(const char* from, const char* end, uint64_t* owners,
                                       const char** zeroFreeTo) const {
  const std::size_t len = needles_[0].size();
  const std::size_t size = static_cast<std::size_t>(end - from);
  if (size < len) return nullptr;
  const std::size_t starts = size - len + 1;
  const std::size_t a = setA_, b = setB_;
  const auto verify = [&](const char* c) {
    *owners = ownersAt(c, len);
    return *owners != 0;
  };
  std::size_t i = 0;
#if VORLEX_AVX2
  if (haveAvx2()) {
    const char* clean = from;
    const bool noting = zeroFreeTo && !std::memchr(from, 0, a);
    const char* hit =
        noting ? probeSetsAvx2<true>(from, starts, a, bytesA_, b, bytesB_, &i, &clean, verify)
               : probeSetsAvx2<false>(from, starts, a, bytesA_, b, bytesB_, &i, &clean, verify);
    if (noting) *zeroFreeTo = clean;
    if (hit) return hit;
  }
#endif
#if defined(__SSE2__)
  __m128i va[kMaxProbeBytes], vb[kMaxProbeBytes];
  for (std::size_t k = 0; k < kMaxProbeBytes; ++k) {
    va[k] = _mm_set1_epi8(static_cast<char>(bytesA_[k]));
    vb[k] = _mm_set1_epi8(static_cast<char>(bytesB_[k]));
  }
  const auto inSet16 = [](__m128i x, const __m128i* set) {
    return _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(x, set[0]), _mm_cmpeq_epi8(x, set[1])),
                        _mm_or_si128(_mm_cmpeq_epi8(x, set[2]), _mm_cmpeq_epi8(x, set[3])));
  };
  for (; i + 16 <= starts; i += 16) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i + a));
    const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i + b));
    unsigned mask =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(inSet16(x, va), inSet16(y, vb))));
    while (mask) {
      const char* c = from + i + __builtin_ctz(mask);
      if (verify(c)) return c;
      mask &= mask - 1;
    }
  }
#endif
  const auto inSet = [](unsigned char x, const unsigned char* set) {
    return x == set[0] || x == set[1] || x == set[2] || x == set[3];
  };
  for (; i < starts; ++i) {
    const char* c = from + i;
    if (inSet(static_cast<unsigned char>(c[a]), bytesA_) &&
        inSet(static_cast<unsigned char>(c[b]), bytesB_) && verify(c)) {
      return c;
    }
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
