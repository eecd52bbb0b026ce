// GramFilter: finds the leftmost occurrence of any of thousands of needles, where a
// table of byte pairs would be nearly full (a pair of Japanese text begins some needle
// at almost every position). Each needle adds its leading grams (up to four bytes) at
// the offsets below a stride to a bit set, indexed by a multiplicative hash; the text is
// sampled at that stride, and a sample whose gram is not in the set rules out every
// needle that would begin in the stride before it. The positions of a sample that is in
// the set are verified exactly: the needles shorter than eight bytes are looked up by
// their first gram, the others by their first eight bytes, each in a hash table of its
// own (so that a bucket holds few needles however many share a common first gram, and
// a bit set of each table's keys turns most positions away first), and their bytes
// compared. So only the positions that really begin a needle's gram cost
// more than a load, a multiply and a bit test.
//
// A filter is built once and then only read: any number of threads may search with it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vorlex {

class GramFilter {
 public:
  // needles must be non-empty, none shorter than two bytes, each owned by owners[i]; the
  // filter keeps their owners and first sixteen bytes only, so find takes the same
  // needles again.
  void build(const std::vector<std::string>& needles, const std::vector<uint64_t>& owners);

  // The start of the leftmost occurrence of a needle lying wholly in [from, end), or
  // null; *found gets the union of owners[i] of the needles i that occur there.
  const char* find(const char* from, const char* end, const std::vector<std::string>& needles,
                   uint64_t* found) const;

 private:
  static constexpr std::size_t kHeadBytes = 8;
  static constexpr std::size_t kInlineBytes = 2 * kHeadBytes;

  // A needle: its first sixteen bytes as two words (padded with zeros) and the masks of
  // those it has, so that a needle of up to sixteen bytes is compared in two loads
  // without reading the needle itself; the rest of a longer one is compared after.
  struct Entry {
    uint64_t head, mask;
    uint64_t next, nextMask;
    uint64_t owners;
    uint32_t needle;
    uint32_t length;
  };
  struct Bucket {
    uint64_t key = 0;
    uint32_t first = 0;  // into entries
    uint32_t count = 0;  // 0: an empty bucket
  };
  // Needles by a key of their first keyMask bytes, in open addressing, with a bit set of
  // their keys' hashes that turns most other keys away before a bucket is read.
  struct Table {
    uint64_t keyMask = 0;
    std::vector<uint64_t> keys;
    unsigned keyShift = 64;
    std::vector<Bucket> buckets;
    uint64_t bucketMask = 0;
    std::vector<Entry> entries;  // grouped by key
    uint64_t everyOwner = 0;     // the union of all the needles' owners

    void build(const std::vector<std::string>& needles, const std::vector<uint64_t>& owners,
               const std::vector<uint32_t>& chosen, std::size_t keyBytes);
    // Whether the bit set of the keys holds the key of head (a needle of the table may
    // begin where the text's first eight bytes are head).
    bool mayHold(uint64_t head) const;
    // Whether a needle of the table begins at p, whose first sixteen bytes (zero past its
    // room) are head and next, once mayHold said it may; *here gets the owners of those
    // that do (all of them, or at least enough that *here holds every owner of the table).
    bool match(const char* p, std::size_t room, uint64_t head, uint64_t next,
               const std::vector<std::string>& needles, uint64_t* here) const;
  };

  uint32_t gramAt(const char* p) const;
  // The gram of the room (< 4) bytes at p, for the end of a text.
  uint32_t shortGramAt(const char* p, std::size_t room) const;
  uint32_t setIndex(uint32_t gram) const { return (gram * 0x9E3779B1u) >> setShift_; }
  bool inSet(uint32_t gram) const {
    const uint32_t i = setIndex(gram);
    return (set_[i >> 6] >> (i & 63)) & 1;
  }
  // Whether a needle begins at p (room bytes to the end); *here gets the owners of
  // those that do.
  bool needlesAt(const char* p, std::size_t room, const std::vector<std::string>& needles,
                 uint64_t* here) const;

  std::size_t gram_ = 4;    // bytes in a gram
  uint32_t gramMask_ = 0;   // the gram's bytes of a four-byte load
  std::size_t stride_ = 1;  // between samples
  std::vector<uint64_t> set_;
  unsigned setShift_ = 32;
  Table short_;  // the needles shorter than kHeadBytes, by their first gram
  Table long_;   // the others, by their first kHeadBytes
};

}  // namespace vorlex
