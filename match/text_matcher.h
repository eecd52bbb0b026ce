// TextMatcher: the two search dialects on one MatchSpan, under one normalization. The
// literal side (every character stands for itself) needs nothing else; the pattern side
// works on a PatternState that its owner keeps from call to call (the character a '*'
// repeats carries over). A matcher is used by one thread at a time; its state and
// normalizer must outlive it.
//
// wholeCarried: the pattern side reads a carried run (chars/carried_run.h) as the one
// character it stands for, in the text and in the pattern alike: '.' and a class take
// it whole, a class may hold it, a '*' repeats it, and its code equals no CP932 code.
// Without it (the vorlex32 functions) a run is the three characters it is written with.
// The literal side needs no such setting: a term made of whole characters matches only
// at character starts and compares character by character, so it never begins or ends
// inside a run.
#pragma once

#include <cstdint>

#include "chars/mbchar.h"
#include "chars/normalize.h"
#include "match/match_span.h"
#include "match/pattern_state.h"
#include "text/textbuf.h"

namespace vorlex {

class TextMatcher {
 public:
  TextMatcher(PatternState& pattern, const Normalizer& normalizer, bool wholeCarried = false);

  MatchSpan span;  // the outcome of the latest attempt; callers read it directly

  // Literal side (literal_matcher.cpp).
  // Whether term matches text at exactly p; on 1, *matchedLength is the length in the
  // text's bytes.
  static int compareAt(const char* p, const char* term, int* matchedLength, const Normalizer& n);
  // 1 + byte offset of the first match of term in text, or 0; records the span.
  int32_t findLiteral(const char* text, const char* term);
  // Pattern side (pattern_matcher.cpp): the whole pattern at the text cursor.
  MatchSpan findAllParts(const char*& textCursor, const char* pattern);

  // Only for tests, which check the dialect piece by piece: the bytes from begin to
  // end of a successful span, and the single pieces of the pattern side. Text and
  // pattern cursors move the same way; the pattern's are writable.
  TextBuf extractMatch() const;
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

 private:
  template <typename F>
  auto withEngine(MatchSpan& span, F f) const;

  PatternState& pattern_;
  const Normalizer& normalizer_;
  bool wholeCarried_;
};

}  // namespace vorlex
