// Keeping and restoring the copy-and-split of patterns.
#include "match/pattern_splits.h"

#include <cstring>

namespace vorlex {

namespace {

int16_t offsetIn(const char* copy, const char* p) {
  return p ? static_cast<int16_t>(p - copy) : int16_t{-1};
}

char* at(char* copy, int16_t offset) { return offset < 0 ? nullptr : copy + offset; }

}  // namespace

bool PatternSplits::restore(const char* pattern, char* copy, TermList& parts) const {
  for (const Kept& k : kept_) {
    if (k.address != pattern) continue;
    if (std::strncmp(pattern, k.pattern, kCopySize - 1) != 0) return false;
    std::memcpy(copy, k.image, kCopySize);
    for (int i = 0; i < k.slotCount; ++i) parts.slots[i] = at(copy, k.slots[i]);
    parts.tokenizer = at(copy, k.tokenizer);
    return true;
  }
  return false;
}

void PatternSplits::splitAndKeep(const char* pattern, char* copy, TermList& parts) {
  Kept* k = nullptr;
  for (Kept& candidate : kept_) {
    if (candidate.address == pattern) k = &candidate;
  }
  if (!k) {
    k = &kept_[nextReplaced_];
    nextReplaced_ = (nextReplaced_ + 1) % kKept;
  }
  // The pattern is read before the copy is touched, so a pattern inside the copy is
  // split as it was given.
  std::memset(k->pattern, 0, kCopySize);
  std::strncpy(k->pattern, pattern, kCopySize - 1);
  std::memcpy(copy, k->pattern, kCopySize);
  const int written = parts.splitParts(copy);
  k->address = pattern;
  std::memcpy(k->image, copy, kCopySize);
  k->slotCount = static_cast<int16_t>(written);
  for (int i = 0; i < written; ++i) k->slots[i] = offsetIn(copy, parts.slots[i]);
  k->tokenizer = offsetIn(copy, parts.tokenizer);
}

}  // namespace vorlex
