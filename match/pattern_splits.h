// PatternSplits: the splits of the patterns met lately, kept so that a pattern met again
// (a search meets each of its terms on every line) is put back into PatternCopy and
// PartList instead of being copied and split anew. A kept split is exactly what the
// split left: the bytes of the copy, the slots it wrote and the tokenizer position.
#pragma once

#include <cstdint>

#include "text/termlist.h"

namespace vorlex {

class PatternSplits {
 public:
  static constexpr int kCopySize = 256;  // a pattern is cut at 255 bytes
  static constexpr int kKept = TermList::kSlots;

  // Puts the kept split of pattern into copy, parts and the tokenizer position; false
  // when pattern's first 255 bytes are not kept under this address.
  bool restore(const char* pattern, char* copy, TermList& parts) const;

  // Copies, splits and keeps pattern: copy is zero-filled and given the first 255 bytes,
  // then split into parts.
  void splitAndKeep(const char* pattern, char* copy, TermList& parts);

 private:
  struct Kept {
    const char* address = nullptr;  // where the pattern was met; a hint, checked by content
    char pattern[kCopySize] = {};
    char image[kCopySize] = {};
    int16_t slots[TermList::kSlots] = {};  // offsets into the copy; -1 for an empty slot
    int16_t slotCount = 0;
    int16_t tokenizer = -1;  // offset into the copy; -1 for none
  };

  Kept kept_[kKept];
  int nextReplaced_ = 0;
};

}  // namespace vorlex
