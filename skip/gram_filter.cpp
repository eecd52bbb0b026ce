// GramFilter: the bit set of the needles' leading grams, the tables of their heads, and
// the sampled scan.
#include "skip/gram_filter.h"

#include <algorithm>
#include <cstring>

namespace vorlex {

namespace {

// Searches a text for the leftmost of many needles by sampling it at a stride and checking only
// the places near a sample whose gram some needle has. GramFilter::build derives the gram length
// and stride from the shortest needle, fills the gram bit set and splits the needles by length
// into two hash tables. find tests the samples against the set and passes the candidates to
// needlesAt, which asks each table's mayHold before its match. The scan and the tables rely on the
// same gram_ and stride_, so these must change together.
constexpr std::size_t kMaxStride = 8;
// Bits in the set per gram added (a sample of text not in any needle then passes about
// once in this many), and the set's bounds.
constexpr std::size_t kBitsPerGram = 64;
constexpr unsigned kMinSetBits = 16, kMaxSetBits = 24;

unsigned log2Above(std::size_t n) {
  unsigned bits = 0;
  while ((std::size_t{1} << bits) < n) ++bits;
  return bits;
}

// Filling the mask as bytes in memory makes it select the first n bytes of a loaded word whatever
// the byte order; n above 8 gives a full mask.
uint64_t bytesMask(std::size_t n) {
  unsigned char mask[8] = {};
  std::memset(mask, 0xFF, std::min<std::size_t>(n, 8));
  uint64_t m;
  std::memcpy(&m, mask, 8);
  return m;
}

uint64_t keyHash(uint64_t key) { return key * 0x9E3779B97F4A7C15u; }
// The low bits of a product depend only on the low bits of the key, so the bucket index is taken
// from the upper half.
uint64_t bucketHash(uint64_t key) { return keyHash(key) >> 32; }

}  // namespace

// Reads four bytes even when the gram is shorter, so the caller must have four bytes left at p.
uint32_t GramFilter::gramAt(const char* p) const {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v & gramMask_;
}

uint32_t GramFilter::shortGramAt(const char* p, std::size_t room) const {
  uint32_t v = 0;
  std::memcpy(&v, p, std::min<std::size_t>(room, 4));
  return v & gramMask_;
}

void GramFilter::Table::build(const std::vector<std::string>& needles,
                              const std::vector<uint64_t>& owners,
                              const std::vector<uint32_t>& chosen, std::size_t keyBytes) {
  keyMask = bytesMask(keyBytes);
  everyOwner = 0;
  for (uint64_t o : owners) everyOwner |= o;
  std::vector<std::pair<uint64_t, uint32_t>> keyed;  // key, needle
  keyed.reserve(chosen.size());
  for (uint32_t i : chosen) {
    uint64_t head = 0;
    std::memcpy(&head, needles[i].data(), std::min(needles[i].size(), kHeadBytes));
    keyed.emplace_back(head & keyMask, i);
  }
  // Sorting puts equal keys side by side, so that each bucket can describe its needles as one run
  // of entries.
  std::sort(keyed.begin(), keyed.end());
  // For 3000 needles, 192000 bits are wanted, which rounds up to 2^18; a small table still gets
  // 2^16 bits.
  const unsigned keyBits =
      std::clamp(log2Above(keyed.size() * kBitsPerGram), kMinSetBits, kMaxSetBits);
  keys.assign((std::size_t{1} << keyBits) / 64, 0);
  keyShift = 64 - keyBits;
  for (const auto& k : keyed) {
    const uint64_t bit = keyHash(k.first) >> keyShift;
    keys[bit >> 6] |= uint64_t{1} << (bit & 63);
  }
  // More than twice as many buckets as needles leaves some empty, which is what ends the probing
  // here and in match. Three needles give 8 buckets, and an empty table gets one empty bucket.
  const unsigned bits = log2Above(2 * keyed.size() + 1);
  buckets.assign(std::size_t{1} << bits, Bucket{});
  bucketMask = (uint64_t{1} << bits) - 1;
  entries.clear();
  for (std::size_t k = 0; k < keyed.size();) {
    std::size_t e = k;
    while (e < keyed.size() && keyed[e].first == keyed[k].first) ++e;
    uint64_t b = bucketHash(keyed[k].first) & bucketMask;
    while (buckets[b].count != 0) b = (b + 1) & bucketMask;
    // The run's start is the size of entries before its needles are appended, so the bucket must
    // be written first.
    buckets[b] =
        Bucket{keyed[k].first, static_cast<uint32_t>(entries.size()), static_cast<uint32_t>(e - k)};
    for (; k < e; ++k) {
      const uint32_t i = keyed[k].second;
      const std::string& n = needles[i];
      const std::size_t after = n.size() > kHeadBytes ? n.size() - kHeadBytes : 0;
      Entry entry{0,
                  bytesMask(n.size()),
                  0,
                  bytesMask(after),
                  owners[i],
                  i,
                  static_cast<uint32_t>(n.size())};
      std::memcpy(&entry.head, n.data(), std::min(n.size(), kHeadBytes));
      if (after > 0) std::memcpy(&entry.next, n.data() + kHeadBytes, std::min(after, kHeadBytes));
      entries.push_back(entry);
    }
  }
}

bool GramFilter::Table::match(const char* p, std::size_t room, uint64_t head, uint64_t next,
                              const std::vector<std::string>& needles, uint64_t* here) const {
  const uint64_t key = head & keyMask;
  const Bucket* bucket = nullptr;
  for (uint64_t b = bucketHash(key) & bucketMask;; b = (b + 1) & bucketMask) {
    if (buckets[b].count == 0) return false;
    if (buckets[b].key == key) {
      bucket = &buckets[b];
      break;
    }
  }
  bool any = false;
  for (const Entry* e = &entries[bucket->first]; e != &entries[bucket->first + bucket->count];
       ++e) {
    // Bytes past the end of the text are zeros in head and next, so a needle ending in zero bytes
    // could seem to match them; the length test rules that out.
    if ((head & e->mask) != e->head || (next & e->nextMask) != e->next || e->length > room) {
      continue;
    }
    if (e->length > kInlineBytes &&
        std::memcmp(p + kInlineBytes, needles[e->needle].data() + kInlineBytes,
                    e->length - kInlineBytes) != 0) {
      continue;
    }
    *here |= e->owners;
    any = true;
    // *here may already hold owners found by the other table, and they count towards stopping
    // early too.
    if ((everyOwner & ~*here) == 0) break;  // no other needle here adds an owner
  }
  return any;
}

bool GramFilter::Table::mayHold(uint64_t head) const {
  if (entries.empty()) return false;
  const uint64_t bit = keyHash(head & keyMask) >> keyShift;
  return (keys[bit >> 6] >> (bit & 63)) & 1;
}

void GramFilter::build(const std::vector<std::string>& needles,
                       const std::vector<uint64_t>& owners) {
  std::size_t shortest = needles.front().size();
  for (const std::string& n : needles) shortest = std::min(shortest, n.size());
  gram_ = std::min<std::size_t>(shortest, 4);
  // The stride is as long as it can be while each needle still has a whole gram at every offset
  // below it. A shortest needle of 6 bytes gives grams of 4 and a stride of 3, for offsets 0, 1
  // and 2.
  stride_ = std::min(shortest - gram_ + 1, kMaxStride);
  gramMask_ = static_cast<uint32_t>(bytesMask(gram_));

  const unsigned setBits =
      std::clamp(log2Above(needles.size() * stride_ * kBitsPerGram), kMinSetBits, kMaxSetBits);
  set_.assign((std::size_t{1} << setBits) / 64, 0);
  // setIndex keeps the top setBits bits of a 32-bit product, so its result stays within set_.
  setShift_ = 32 - setBits;
  std::vector<uint32_t> shortOnes, longOnes;
  for (std::size_t i = 0; i < needles.size(); ++i) {
    const std::string& n = needles[i];
    for (std::size_t off = 0; off < stride_; ++off) {
      const uint32_t bit = setIndex(shortGramAt(n.data() + off, n.size() - off));
      set_[bit >> 6] |= uint64_t{1} << (bit & 63);
    }
    (n.size() < kHeadBytes ? shortOnes : longOnes).push_back(static_cast<uint32_t>(i));
  }
  // Each short needle has at least gram_ bytes, so a key of that length has no padding in it.
  short_.build(needles, owners, shortOnes, gram_);
  long_.build(needles, owners, longOnes, kHeadBytes);
}

bool GramFilter::needlesAt(const char* p, std::size_t room, const std::vector<std::string>& needles,
                           uint64_t* here) const {
  if (room < gram_) return false;
  uint64_t head = 0, next = 0;
  if (room >= kInlineBytes) {
    std::memcpy(&head, p, kHeadBytes);
    std::memcpy(&next, p + kHeadBytes, kHeadBytes);
  } else {
    // Fewer than sixteen bytes are left, so only those are copied and the rest of both words stays
    // zero.
    std::memcpy(&head, p, std::min(room, kHeadBytes));
    if (room > kHeadBytes) std::memcpy(&next, p + kHeadBytes, room - kHeadBytes);
  }
  // Both tables' bit sets are read before either is acted on, so that their loads overlap.
  const bool mayShort = short_.mayHold(head);
  const bool mayLong = room >= kHeadBytes && long_.mayHold(head);
  const bool shortOne = mayShort && short_.match(p, room, head, next, needles, here);
  // The long table is skipped once it could add no owner; the position is already known to match.
  if (shortOne && (long_.everyOwner & ~*here) == 0) return true;
  const bool longOne = mayLong && long_.match(p, room, head, next, needles, here);
  return shortOne || longOne;
}

const char* GramFilter::find(const char* from, const char* end,
                             const std::vector<std::string>& needles, uint64_t* found) const {
  *found = 0;
  if (!from || end <= from || set_.empty()) return nullptr;
  const std::size_t size = static_cast<std::size_t>(end - from);
  const std::size_t s = stride_;
  // Every needle that begins in (j - s, j] shows one of its leading grams at sample j;
  // the samples go left to right, so the first one verified is the leftmost.
  const auto verify = [&](std::size_t j) -> const char* {
    // With a stride of 3 and j = 7, the places tried are 5, 6 and 7, left to right; near the start
    // of the text the range is cut at 0.
    for (std::size_t c = j + 1 > s ? j + 1 - s : 0; c <= j; ++c) {
      if (needlesAt(from + c, size - c, needles, found)) return from + c;
    }
    return nullptr;
  };
  std::size_t j = 0;
  // Four samples at a time, their tests made before any branch on them.
  for (; j + 3 * s + 4 <= size; j += 4 * s) {
    // The loop's bound leaves four bytes at the last of the four samples, so gramAt does not read
    // past end.
    const bool a = inSet(gramAt(from + j)), b = inSet(gramAt(from + j + s));
    const bool c = inSet(gramAt(from + j + 2 * s)), d = inSet(gramAt(from + j + 3 * s));
    if (!(a | b | c | d)) continue;
    const bool shown[4] = {a, b, c, d};
    // The samples are taken in text order, since a hit at a later one might not be the leftmost.
    for (std::size_t k = 0; k < 4; ++k) {
      if (!shown[k]) continue;
      if (const char* hit = verify(j + k * s)) return hit;
    }
  }
  // The last samples; a needle that begins past them would end past the text.
  for (; j + gram_ <= size; j += s) {
    const std::size_t room = size - j;
    // Grams of two or three bytes can be sampled with fewer than four bytes left, where a full
    // load would pass the end.
    if (!inSet(room >= 4 ? gramAt(from + j) : shortGramAt(from + j, room))) continue;
    if (const char* hit = verify(j)) return hit;
  }
  return nullptr;
}

}  // namespace vorlex
