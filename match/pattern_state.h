// The process-wide state of the pattern dialect: the character a '*' repeats, the copy
// of the pattern being matched, and the table of its parts.
#pragma once

#include "chars/mbchar.h"
#include "text/termlist.h"

namespace vorlex {

struct PatternState {
  static constexpr int kCopySize = 256;  // a pattern is cut at 255 bytes

  MbChar previousChar;  // NoChar until an element sets it; carries over between calls
  char patternCopy[kCopySize] = {};
  TermList partList;
  bool partListCleared = false;
};

}  // namespace vorlex
