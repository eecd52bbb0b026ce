// NeedleFinder: finds the leftmost occurrence of any of a set of byte strings in a block
// of text. The line search uses it to jump to the lines that can hold a match; every
// line it does not point at is known to hold none. Each needle has owners (a bit per
// search term), so that a line can also tell which terms it may hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "skip/gram_filter.h"

namespace vorlex {

class NeedleFinder {
 public:
  // Adds one needle for the owners given (a needle added twice has the owners of both);
  // empty needles are ignored.
  void add(const char* bytes, std::size_t n, uint64_t owners = 1);
  // Chooses the search method; call once after the last add.
  void prepare();
  // Lets a sample of the text choose the probes: for a single needle the two bytes the
  // sample shows together least (the rarest two bytes may well be two bytes of one
  // common character, and then meet wherever it stands), for needles of one length the
  // byte sets seen least.
  void tune(const char* sample, std::size_t n);

  std::size_t size() const { return needles_.size(); }
  // A single needle's two probe offsets (the first below the second).
  std::size_t probeA() const { return probeA_; }
  std::size_t probeB() const { return probeB_; }

  // How many bytes a match of a term may begin before the needle of it that it holds
  // (kUnknownLead, the default, when the needles do not bound it): no match then begins
  // more than lead() bytes before the leftmost needle find answers.
  static constexpr std::size_t kUnknownLead = SIZE_MAX;
  void setLead(std::size_t bytes) { lead_ = bytes; }
  std::size_t lead() const { return lead_; }
  // The start of the leftmost occurrence of a needle lying wholly in [from, end), or null;
  // *owners (when asked for) receives the owners of the needles that occur there, and
  // *zeroFreeTo (when asked for) the end of the stretch from `from` on that the search
  // looked at whole and found no zero byte in (from itself when it knows of none; only the
  // vector probes of a single needle and of a few needles of one length look).
  const char* find(const char* from, const char* end, uint64_t* owners = nullptr,
                   const char** zeroFreeTo = nullptr) const;
  // The owners of all the needles that occur wholly in [from, end).
  uint64_t ownersIn(const char* from, const char* end) const;

 private:
  // A needle that shows a byte pair at offset; the entries of one pair are kept together.
  struct PairEntry {
    uint32_t head;  // the needle's first four bytes (padded with 0)
    uint16_t offset;
    uint16_t needle;
  };
  struct PairGroup {
    uint32_t first;
    uint32_t count;
  };

  const char* findSingle(const char* from, const char* end, uint64_t* owners,
                         const char** zeroFreeTo) const;
  const char* findByFirstByte(const char* from, const char* end, uint64_t* owners) const;
  const char* findByPairs(const char* from, const char* end, uint64_t* owners) const;
  const char* findByProbes(const char* from, const char* end, uint64_t* owners,
                           const char** zeroFreeTo) const;
  // Probes: the needles that occur at p (room bytes left), as owners; 0 for none.
  uint64_t ownersAt(const char* p, std::size_t room) const;
  // Probes: chooses the two offsets whose byte sets are seen least (count: how often each
  // byte is seen; null: the smallest sets, farthest apart).
  void chooseProbeSets(const uint32_t* count);
  // Single: chooses the probe offsets by the sample: of the pairs of its rarest bytes'
  // offsets, the one met least in the sample, then the one whose bytes are seen least,
  // then the one farthest apart; count: how often the sample shows each byte.
  void chooseSingleProbes(const char* sample, std::size_t n, const uint32_t* count);
  // Whether a pair next to the one at j fits one of its entries: a cheap test that turns
  // away most samples that merely show a needle's pair.
  bool neighbourFits(const char* from, std::size_t size, std::size_t j) const;
  // The leftmost needle occurrence that shows its pair at text + j, or null.
  const char* verifyPair(const char* from, std::size_t size, std::size_t j, uint64_t* owners) const;
  bool needleAt(const char* p, std::size_t room, const PairEntry& e) const;

  static constexpr int kIdleOccurrences = 32;  // see ownersIn
  // Tuning a single needle: the offsets of its rarest bytes that are paired, and the
  // places of a byte at which a pair's meetings are counted.
  static constexpr std::size_t kProbeCandidates = 8;
  static constexpr uint64_t kMeetingSample = 1024;
  // Past this many needles the table of pairs shows so many of the text's pairs that the
  // needles' grams are filtered instead (on Japanese text 300 words are searched in two
  // thirds of the time, 1,000 in half; 60 and 100 in about a third more).
  static constexpr std::size_t kManyNeedles = 256;

  enum class Method { None, Single, FirstByte, Pairs, Probes, Grams };
  Method method_ = Method::None;
  std::vector<std::string> needles_;  // sorted and unique once prepared
  std::vector<uint64_t> owners_;      // of each needle
  uint64_t everyOwner_ = 0;           // the union of owners_
  std::size_t lead_ = kUnknownLead;
  // Single: the offsets of the two probe bytes.
  std::size_t probeA_ = 0, probeB_ = 0;
  // Probes (a few needles of one length): the bytes the needles show at each offset
  // (kMaxProbeBytes at most, else none); the two offsets probed, and their sets padded to
  // kMaxProbeBytes by repeating a member.
  static constexpr std::size_t kMaxProbeNeedles = 16;
  static constexpr std::size_t kMaxProbeBytes = 4;
  std::vector<std::string> probeSets_;
  std::vector<uint32_t> probeHeads_;  // each needle's first four bytes
  std::size_t setA_ = 0, setB_ = 0;
  unsigned char bytesA_[kMaxProbeBytes] = {}, bytesB_[kMaxProbeBytes] = {};
  // FirstByte: needles_[firstRange_[b], firstRange_[b + 1]) begin with byte b.
  uint32_t firstRange_[257] = {};
  // Pairs: the byte pairs of every needle at the offsets below the stride; for each
  // pair whether it is one, and 1 + the index of its group of entries.
  std::size_t stride_ = 1;
  std::vector<uint8_t> pairPresent_;
  // The pairs just before (at offset - 1) and just after (offset + 1, when the needle
  // goes on past it) the entries' pairs; used only when every entry has one of them.
  bool neighbours_ = false;
  std::vector<uint8_t> before_, after_;
  std::vector<uint16_t> pairGroup_;
  std::vector<PairGroup> groups_;
  std::vector<PairEntry> entries_;  // grouped by pair
  GramFilter grams_;                // Grams
};

}  // namespace vorlex
