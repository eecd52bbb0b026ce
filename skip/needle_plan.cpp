// NeedlePlan: stretch choice and the spelling of every raw form of the chosen stretch.
#include "skip/needle_plan.h"

#include <algorithm>
#include <string>

namespace vorlex {

namespace {

// Needles of this length are rare enough in text; past it, fewer needles count for more
// (one needle is searched far faster than several), and then longer ones.
constexpr std::size_t kEnoughBytes = 4;
constexpr std::size_t kLongest = 16;

void appendCode(std::string& s, uint16_t code) {
  if (code > 0xFF) s.push_back(static_cast<char>(code >> 8));
  s.push_back(static_cast<char>(code & 0xFF));
}

}  // namespace

bool NeedlePlan::addTerm(const uint16_t* codes, std::size_t n, uint64_t owners) {
  if (n == 0) return false;
  std::vector<std::vector<uint16_t>> groups(n);
  for (std::size_t k = 0; k < n; ++k) {
    index_.codesFor(codes[k], groups[k]);
    if (groups[k].empty()) return true;  // no text can show this code: never a match
  }
  std::size_t bestStart = 0, bestEnd = 0, bestBytes = 0, bestCount = 0;
  for (std::size_t a = 0; a < n; ++a) {
    std::size_t count = 1, bytes = 0;
    for (std::size_t b = a; b < n && b - a < kMaxWindow; ++b) {
      if (!index_.spellable(codes[b])) break;  // the text may spell it in more ways
      count *= groups[b].size();
      if (count > kMaxNeedlesPerTerm) break;
      bytes += groups[b].front() > 0xFF ? 2 : 1;  // codes ascend: the first is the shortest
      const std::size_t enough = std::min(bytes, kEnoughBytes);
      const std::size_t bestEnough = std::min(bestBytes, kEnoughBytes);
      if (enough > bestEnough || (enough == bestEnough && count < bestCount) ||
          (enough == bestEnough && count == bestCount &&
           std::min(bytes, kLongest) > std::min(bestBytes, kLongest))) {
        bestStart = a;
        bestEnd = b + 1;
        bestBytes = bytes;
        bestCount = count;
      }
    }
  }
  if (bestEnd == 0) return false;
  std::vector<std::vector<uint16_t>> window(groups.begin() + bestStart, groups.begin() + bestEnd);
  std::string prefix;
  spell(window, 0, prefix, owners);
  return true;
}

void NeedlePlan::spell(const std::vector<std::vector<uint16_t>>& groups, std::size_t k,
                       std::string& prefix, uint64_t owners) {
  if (k == groups.size()) {
    finder_.add(prefix.data(), prefix.size(), owners);
    return;
  }
  for (uint16_t code : groups[k]) {
    const std::size_t keep = prefix.size();
    appendCode(prefix, code);
    spell(groups, k + 1, prefix, owners);
    prefix.resize(keep);
  }
}

}  // namespace vorlex
