// NeedlePlan: stretch choice and the spelling of every raw form of the chosen stretch.
#include "search/needle_plan.h"

#include <string>

namespace vorlex {

namespace {

// Longer needles than this buy little; past it, fewer needles count for more.
constexpr std::size_t kEnoughBytes = 12;

void appendCode(std::string& s, uint16_t code) {
  if (code > 0xFF) s.push_back(static_cast<char>(code >> 8));
  s.push_back(static_cast<char>(code & 0xFF));
}

}  // namespace

bool NeedlePlan::addTerm(const uint16_t* codes, std::size_t n) {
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
      count *= groups[b].size();
      if (count > kMaxNeedlesPerTerm) break;
      bytes += groups[b].front() > 0xFF ? 2 : 1;  // codes ascend: the first is the shortest
      const std::size_t useful = bytes < kEnoughBytes ? bytes : kEnoughBytes;
      const std::size_t bestUseful = bestBytes < kEnoughBytes ? bestBytes : kEnoughBytes;
      if (useful > bestUseful || (useful == bestUseful && count < bestCount)) {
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
  spell(window, 0, prefix);
  return true;
}

void NeedlePlan::spell(const std::vector<std::vector<uint16_t>>& groups, std::size_t k,
                       std::string& prefix) {
  if (k == groups.size()) {
    finder_.add(prefix.data(), prefix.size());
    return;
  }
  for (uint16_t code : groups[k]) {
    const std::size_t keep = prefix.size();
    appendCode(prefix, code);
    spell(groups, k + 1, prefix);
    prefix.resize(keep);
  }
}

}  // namespace vorlex
