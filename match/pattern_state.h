// The process-wide state of the pattern dialect: the character a '*' repeats, the copy
// of the pattern being matched, the table of its parts, and the splits kept for the
// patterns met lately.
#pragma once

#include "chars/mbchar.h"
#include "match/pattern_splits.h"
#include "text/termlist.h"

namespace vorlex {

struct PatternState {
  static constexpr int kCopySize = PatternSplits::kCopySize;  // a pattern is cut at 255 bytes

  MbChar previousChar;  // NoChar until an element sets it; carries over between calls
  char patternCopy[kCopySize] = {};
  TermList partList;
  bool partListCleared = false;
  PatternSplits keptSplits;
};

}  // namespace vorlex
