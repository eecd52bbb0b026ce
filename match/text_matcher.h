// TextMatcher: the two search dialects on one MatchSpan. The literal side (every
// character stands for itself) needs nothing but CompareFlags; the pattern side keeps the
// process-wide PatternState that its quirks depend on.
#pragma once

#include <cstdint>

#include "chars/mbchar.h"
#include "match/match_span.h"
#include "match/pattern_state.h"
#include "text/textbuf.h"

namespace vorlex {

class TextMatcher {
 public:
  explicit TextMatcher(PatternState& pattern);
  TextMatcher();  // uses the process-wide pattern state

  MatchSpan span;  // the outcome of the latest attempt; callers read it directly

  // Literal side (literal_matcher.cpp).
  // Whether term matches text at exactly p; on 1, *matchedLength is the length in the
  // text's bytes.
  static int compareAt(const char* p, const char* term, int* matchedLength);
  // 1 + byte offset of the first match of term in text, or 0; records the span.
  int32_t findLiteral(const char* text, const char* term);
  // The bytes from begin to end of a successful span (text must be writable).
  TextBuf extractMatch() const;

  // Pattern side (pattern_matcher.cpp).
  // Text and pattern cursors move the same way; the pattern's are writable.
  MbChar nextChar(const char*& cursor) const;
  MbChar nextChar(char*& cursor) const;
  MbChar nextCharEscaped(const char*& cursor) const;
  MbChar nextCharEscaped(char*& cursor) const;
  int repeatPrevious(const char*& cursor, MbChar previous) const;
  int classContains(MbChar t, const char* classText) const;
  char* findClassEnd(char* q) const;
  int matchClass(MbChar t, char*& patternCursor) const;
  int matchElement(const char*& textCursor, char*& patternCursor);
  MatchSpan matchPatternAt(const char*& textCursor, char* part);
  MatchSpan findPattern(const char*& textCursor, char* part);
  MatchSpan findAllParts(const char*& textCursor, const char* pattern);

 private:
  PatternState& pattern_;
};

}  // namespace vorlex
