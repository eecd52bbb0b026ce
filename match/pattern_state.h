// The process-wide state of the pattern dialect: the character a '*' repeats, the copy
// of the pattern being matched, the table of its parts, and the splits kept for the
// patterns met lately.
#pragma once

#include "chars/mbchar.h"
#include "match/pattern_splits.h"
#include "text/termlist.h"

namespace vorlex {

// The code previousChar holds when the character a '*' repeats is a carried run read as
// one character (chars/carried_run.h), whose code is then in previousCarried. No text
// decodes to it.
constexpr uint16_t kCarriedPrevious = 0x0100;

struct PatternState {
  static constexpr int kCopySize = PatternSplits::kCopySize;  // a pattern is cut at 255 bytes

  MbChar previousChar;  // NoChar until an element sets it; carries over between calls
  uint32_t previousCarried = 0;
  char patternCopy[kCopySize] = {};
  TermList partList;
  bool partListCleared = false;
  PatternSplits keptSplits;
};

}  // namespace vorlex
