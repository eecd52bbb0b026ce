// NeedleFinder: finds the leftmost occurrence of any of a set of byte strings in a block
// of text. The line search uses it to jump to the lines that can hold a match; every
// line it does not point at is known to hold none.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vorlex {

class NeedleFinder {
 public:
  // Adds one needle (duplicates are dropped); empty needles are ignored.
  void add(const char* bytes, std::size_t n);
  // Chooses the search method; call once after the last add.
  void prepare();

  std::size_t size() const { return needles_.size(); }
  // The start of the leftmost occurrence of a needle lying wholly in [from, end), or null.
  const char* find(const char* from, const char* end) const;

 private:
  struct PairEntry {
    uint16_t pair;     // two bytes of a needle, first byte in the low half
    uint16_t offset;   // where they stand in the needle
    uint32_t needle;
  };

  const char* findSingle(const char* from, const char* end) const;
  const char* findByFirstByte(const char* from, const char* end) const;
  const char* findByPairs(const char* from, const char* end) const;

  enum class Method { None, Single, FirstByte, Pairs };
  Method method_ = Method::None;
  std::vector<std::string> needles_;  // sorted and unique once prepared
  // FirstByte: needles_[firstRange_[b], firstRange_[b + 1]) begin with byte b.
  uint32_t firstRange_[257] = {};
  // Pairs: a bit per byte pair found in some needle at an offset below the stride.
  std::vector<uint64_t> pairBits_;
  std::vector<PairEntry> pairEntries_;  // sorted by pair
  std::size_t stride_ = 1;
};

}  // namespace vorlex
