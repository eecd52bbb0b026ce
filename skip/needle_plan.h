// NeedlePlan: turns what a term's match must look like - a row of normalized codes that
// consecutive text characters must normalize to - into needles: the byte strings of which
// every match contains one. It picks the stretch of the row that gives the longest
// needles while few enough of them spell every way the text can write it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "skip/needle_finder.h"
#include "skip/preimage_index.h"

namespace vorlex {

class NeedlePlan {
 public:
  static constexpr std::size_t kMaxNeedlesPerTerm = 64;
  static constexpr std::size_t kMaxWindow = 16;  // characters

  // The spellings come from index (the one of the normalization the terms were made
  // under); the needles go to finder, which outlives the plan.
  NeedlePlan(const PreimageIndex& index, NeedleFinder& finder) : index_(index), finder_(finder) {}

  // Adds the needles of one term (owned by the bits of owners) whose match shows,
  // character by character, text that normalizes to codes[0..n). A row with a code that
  // no text character normalizes to cannot match at all and adds nothing. False when the
  // row is empty or every stretch of it would need too many needles.
  bool addTerm(const uint16_t* codes, std::size_t n, uint64_t owners);

 private:
  void spell(const std::vector<std::vector<uint16_t>>& groups, std::size_t k, std::string& prefix,
             uint64_t owners);

  const PreimageIndex& index_;
  NeedleFinder& finder_;
};

}  // namespace vorlex
