// The pattern dialect of TextMatcher: parts joined by '&', each a row of elements matched
// left to right against the text without backtracking: '.', '#', '*', bracket classes,
// backslash escapes, and '@' for a part of zero width.
#include <cstring>
#include <utility>

#include "match/text_matcher.h"

namespace vorlex {

namespace {

uint16_t normalizedCode(MbChar c) { return c.normalized().code; }

}  // namespace

MbChar TextMatcher::nextChar(const char*& cursor) const {
  MbChar c(0);
  if (!cursor || !*cursor) return c;
  c.fromText(cursor);
  cursor += c.width();
  return c;
}

MbChar TextMatcher::nextChar(char*& cursor) const {
  const char* p = cursor;
  const MbChar c = nextChar(p);
  cursor += p - cursor;
  return c;
}

MbChar TextMatcher::nextCharEscaped(const char*& cursor) const {
  MbChar c = nextChar(cursor);
  if (c.code != '\\') return c;
  c = nextChar(cursor);
  if (c.code == 'r') c.code = 0x0D;
  else if (c.code == 't') c.code = 0x09;
  return c;
}

MbChar TextMatcher::nextCharEscaped(char*& cursor) const {
  const char* p = cursor;
  const MbChar c = nextCharEscaped(p);
  cursor += p - cursor;
  return c;
}

int TextMatcher::repeatPrevious(const char*& cursor, MbChar previous) const {
  if (!cursor || previous.code == NoChar || previous.isIgnorable()) return 0;
  // The run is compared with the normalized code of the normalized character.
  const uint16_t wanted = normalizedCode(previous.normalized());
  int count = 0;
  while (*cursor) {
    MbChar t;
    t.fromText(cursor);
    if (normalizedCode(t) != wanted) break;
    cursor += t.width();
    ++count;
  }
  return count;
}

int TextMatcher::classContains(MbChar t, const char* classText) const {
  const char* k = classText;
  if (!k || !*k) return 0;
  const uint16_t x = normalizedCode(t);
  int negated = 0;
  if (*k == '^') {
    negated = 1;
    ++k;
  }
  int inClass = 0;
  while (!inClass && *k) {
    const MbChar first = nextCharEscaped(k);
    if (*k == '-') {
      ++k;
      const MbChar last = nextCharEscaped(k);
      uint16_t lo = normalizedCode(first), hi = normalizedCode(last);
      if (lo > hi) std::swap(lo, hi);
      inClass = lo <= x && x <= hi;
    } else {
      inClass = normalizedCode(first) == x;
    }
  }
  return negated ^ inClass;
}

char* TextMatcher::findClassEnd(char* q) const {
  while (q && *q) {
    const bool escaped = *q == '\\';
    if (nextCharEscaped(q).code == ']' && !escaped) return q - 1;
  }
  return nullptr;
}

int TextMatcher::matchClass(MbChar t, char*& patternCursor) const {
  if (!patternCursor) return 0;
  if (*patternCursor == '[') ++patternCursor;
  char* close = findClassEnd(patternCursor);
  if (!close) return 0;
  *close = 0;
  const int r = classContains(t, patternCursor);
  *close = ']';
  patternCursor = close + 1;
  return r;
}

int TextMatcher::matchElement(const char*& textCursor, char*& patternCursor) {
  if (!textCursor || !patternCursor) return 0;
  MbChar t;
  t.fromText(textCursor);
  const MbChar e = nextChar(patternCursor);
  if (t.code == 0 && e.code != '#' && e.code != '*') return 0;
  MbChar& previous = pattern_.previousChar;
  MbChar p = e;
  switch (e.code) {
    case '#': {
      char* const afterHash = patternCursor;
      if (!matchElement(textCursor, patternCursor)) patternCursor = afterHash;
      return 1;
    }
    case '*':
      if (previous.code != NoChar) repeatPrevious(textCursor, previous);
      previous = MbChar();
      return 1;
    case '.':
      textCursor += t.width();
      return 1;
    case '[': {
      previous = MbChar();
      const int r = matchClass(t, patternCursor);
      if (r) previous = t;
      textCursor += t.width();
      return r;
    }
    case '\\':
      --patternCursor;
      p = nextCharEscaped(patternCursor);
      break;
    default:
      break;
  }
  previous = t;
  textCursor += t.width();
  return normalizedCode(t) == normalizedCode(p) ? 1 : 0;
}

MatchSpan TextMatcher::matchPatternAt(const char*& textCursor, char* part) {
  span.startAt(textCursor);
  if (!textCursor || !part) return span;
  char* pc = part;
  const char* zeroWidthStart = nullptr;
  if (*pc == '@') {
    zeroWidthStart = textCursor;
    ++pc;
  }
  if (*pc == '*') ++pc;
  while (*pc) {
    span.found = matchElement(textCursor, pc);
    if (!span.found) break;
    span.end = textCursor;
  }
  if (zeroWidthStart) {
    textCursor = zeroWidthStart;
    if (span.found) span.end = span.begin;
  }
  return span;
}

MatchSpan TextMatcher::findPattern(const char*& textCursor, char* part) {
  if (!textCursor || !part) return span;
  span.startAt(textCursor);
  if (!*textCursor) {
    span.found = *part == 0 ? 1 : 0;
    return span;
  }
  if (!*part) return span;
  for (;;) {
    const char* start = textCursor;
    matchPatternAt(textCursor, part);
    if (span.found) return span;
    textCursor = start;
    nextChar(textCursor);
    if (!*textCursor) return span;
  }
}

MatchSpan TextMatcher::findAllParts(const char*& textCursor, const char* pattern) {
  PatternState& state = pattern_;
  if (!state.partListCleared) {
    state.partList.clear();
    state.partListCleared = true;
  }
  span.startAt(textCursor);
  if (!textCursor || !pattern || !*pattern || !*textCursor) return span;
  std::memset(state.patternCopy, 0, sizeof state.patternCopy);
  std::strncpy(state.patternCopy, pattern, PatternState::kCopySize - 1);
  state.partList.splitParts(state.patternCopy);
  char* const* parts = state.partList.slots;
  if (!parts[0]) {
    textCursor += std::strlen(textCursor);
    return span;
  }
  const MatchSpan first = findPattern(textCursor, parts[0]);
  if (!first.found) return span;
  for (int i = 1; i < TermList::kSlots && parts[i]; ++i) findPattern(textCursor, parts[i]);
  span.begin = first.begin;
  return span;
}

}  // namespace vorlex
