// A slow, plain reference implementation of the pattern dialect, on a state of its own.
// Property tests hold the library's matcher to it.
#pragma once

#include "chars/mbchar.h"
#include "match/match_span.h"
#include "text/termlist.h"

namespace vorlex::test {

struct ReferencePatternState {
  MbChar previousChar;
  char patternCopy[256] = {};
  TermList partList;
  bool partListCleared = false;
};

class ReferencePatternMatcher {
 public:
  explicit ReferencePatternMatcher(ReferencePatternState& state) : state_(state) {}

  MatchSpan span;

  MatchSpan findAllParts(const char*& textCursor, const char* pattern);

 private:
  MbChar nextChar(const char*& cursor) const;
  MbChar nextCharEscaped(const char*& cursor) const;
  int repeatPrevious(const char*& cursor, MbChar c) const;
  int classContains(MbChar t, const char* k) const;
  const char* findClassEnd(const char* q) const;
  int matchClass(MbChar t, char*& patternCursor) const;
  int matchElement(const char*& textCursor, char*& patternCursor);
  MatchSpan matchPatternAt(const char*& textCursor, char* part);
  MatchSpan findPattern(const char*& textCursor, char* part);

  ReferencePatternState& state_;
};

}  // namespace vorlex::test
