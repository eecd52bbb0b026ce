// The pattern dialect of TextMatcher: parts joined by '&', each a row of elements matched
// left to right against the text without backtracking: '.', '#', '*', bracket classes,
// backslash escapes, and '@' for a part of zero width.
//
// Every operation reads CompareFlags once, on entry, and works through that flags'
// normalization table; nothing within one operation can change the flags.
#include <cstring>
#include <utility>

#include "chars/normalize.h"
#include "match/char_starts.h"
#include "match/pattern_syntax.h"
#include "match/text_matcher.h"

namespace vorlex {

namespace {

// A character read at a position: its code and the bytes it takes.
struct Decoded {
  uint16_t code;
  int width;
};

inline Decoded decode(const char* p) {
  int width;
  const uint16_t code = decodeAt(reinterpret_cast<const unsigned char*>(p), &width);
  return {code, width};
}

// Whether CharStarts can tell character starts from trail bytes: the code page's lead
// bytes are all trail bytes (932), or there are none (single-byte mode).
bool charStartsHold() { return mbCodePage() == 932 || mbCodePage() == 0; }

// The pattern dialect's matching on one pattern state and one span, under one flags table.
class PatternEngine {
 public:
  PatternEngine(PatternState& state, MatchSpan& span, const Normalizer& norm)
      : state_(state), span_(span), norm_(norm) {}

  int repeatPrevious(const char*& cursor, uint16_t previous) const {
    if (!cursor || previous == NoChar || MbChar(previous).isIgnorable()) return 0;
    // The run is compared with the normalized code of the normalized character.
    const uint16_t wanted = norm_(norm_(previous));
    int count = 0;
    while (*cursor) {
      const Decoded t = decode(cursor);
      if (norm_(t.code) != wanted) break;
      cursor += t.width;
      ++count;
    }
    return count;
  }

  int classContains(uint16_t t, const char* k) const {
    if (!k || !*k) return 0;
    const uint16_t x = norm_(t);
    int negated = 0;
    if (*k == '^') {
      negated = 1;
      ++k;
    }
    int inClass = 0;
    while (!inClass && *k) {
      const uint16_t first = norm_(patternNextEscaped(k));
      if (*k == '-') {
        ++k;
        uint16_t lo = first, hi = norm_(patternNextEscaped(k));
        if (lo > hi) std::swap(lo, hi);
        inClass = lo <= x && x <= hi;
      } else {
        inClass = first == x;
      }
    }
    return negated ^ inClass;
  }

  // The class's ']' is a zero byte while the class is tested.
  int matchClass(uint16_t t, char*& patternCursor) const {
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

  int matchElement(const char*& textCursor, char*& patternCursor) {
    if (!textCursor || !patternCursor) return 0;
    const Decoded t = decode(textCursor);
    const uint16_t e = patternNext(patternCursor);
    if (t.code == 0 && e != '#' && e != '*') return 0;
    MbChar& previous = state_.previousChar;
    uint16_t p = e;
    switch (e) {
      case '#': {
        char* const afterHash = patternCursor;
        if (!matchElement(textCursor, patternCursor)) patternCursor = afterHash;
        return 1;
      }
      case '*':
        if (previous.code != NoChar) repeatPrevious(textCursor, previous.code);
        previous = MbChar();
        return 1;
      case '.': textCursor += t.width; return 1;
      case '[': {
        previous = MbChar();
        const int r = matchClass(t.code, patternCursor);
        if (r) previous = MbChar(t.code);
        textCursor += t.width;
        return r;
      }
      case '\\':
        --patternCursor;
        p = patternNextEscaped(patternCursor);
        break;
      default: break;
    }
    previous = MbChar(t.code);
    textCursor += t.width;
    return norm_(t.code) == norm_(p) ? 1 : 0;
  }

  void matchPatternAt(const char*& textCursor, char* part) {
    span_.startAt(textCursor);
    if (!textCursor || !part) return;
    char* pc = part;
    const char* zeroWidthStart = nullptr;
    if (*pc == '@') {
      zeroWidthStart = textCursor;
      ++pc;
    }
    if (*pc == '*') ++pc;
    while (*pc) {
      span_.found = matchElement(textCursor, pc);
      if (!span_.found) break;
      span_.end = textCursor;
    }
    if (zeroWidthStart) {
      textCursor = zeroWidthStart;
      if (span_.found) span_.end = span_.begin;
    }
  }

  void findPattern(const char*& textCursor, char* part) {
    if (!textCursor || !part) return;
    span_.startAt(textCursor);
    if (!*textCursor) {
      span_.found = *part == 0 ? 1 : 0;
      return;
    }
    if (!*part) return;
    const FirstElement first = firstElementOf(part);
    for (;;) {
      if (first.kind != FirstElement::kOther && !skipToCandidate(textCursor, first)) return;
      const char* start = textCursor;
      matchPatternAt(textCursor, part);
      if (span_.found) return;
      textCursor = start + decode(start).width;
      if (!*textCursor) return;
    }
  }

  void findAllParts(const char*& textCursor, const char* pattern) {
    if (!state_.partListCleared) {
      state_.partList.clear();
      state_.partListCleared = true;
    }
    span_.startAt(textCursor);
    if (!textCursor || !pattern || !*pattern || !*textCursor) return;
    // Copy and split, or put back the split a pattern met before left.
    if (!state_.keptSplits.restore(pattern, state_.patternCopy, state_.partList)) {
      state_.keptSplits.splitAndKeep(pattern, state_.patternCopy, state_.partList);
    }
    char* const* parts = state_.partList.slots;
    if (!parts[0]) {
      textCursor += std::strlen(textCursor);
      return;
    }
    findPattern(textCursor, parts[0]);
    if (!span_.found) return;
    const char* const begin = span_.begin;
    for (int i = 1; i < TermList::kSlots && parts[i]; ++i) findPattern(textCursor, parts[i]);
    span_.begin = begin;
  }

 private:
  // The part's first element (after a leading '@' and '*'), when it is one whose failure
  // at a position can be told from the position's character alone.
  struct FirstElement {
    enum Kind { kOther, kLiteral, kClass, kNeverPasses } kind = kOther;
    uint16_t code = 0;           // kLiteral: the normalized code a character must have
    char* classText = nullptr;   // kClass: the members
    char* classClose = nullptr;  // kClass: the ']' after them
  };

  FirstElement firstElementOf(char* part) const {
    char* pc = part;
    if (*pc == '@') ++pc;
    if (*pc == '*') ++pc;
    char* const element = pc;
    FirstElement first;
    switch (const uint16_t e = patternNext(pc)) {
      case 0:
      case '#':
      case '*':
      case '.': break;
      case '[':
        if (*pc == '[') ++pc;
        first.classClose = findClassEnd(pc);
        first.classText = pc;
        first.kind = first.classClose ? FirstElement::kClass : FirstElement::kNeverPasses;
        break;
      case '\\':
        pc = element;
        first.code = norm_(patternNextEscaped(pc));
        first.kind = FirstElement::kLiteral;
        break;
      default:
        first.code = norm_(e);
        first.kind = FirstElement::kLiteral;
        break;
    }
    return first;
  }

  // Moves the cursor to the first position, from the cursor on, whose character passes
  // the part's first element. An attempt at a position passed over fails at that element,
  // which leaves an empty span at the position and in PreviousChar the character tried
  // (a literal) or NoChar (a class); the next attempt that runs overwrites both. Returns
  // false, with the state of the last attempt and the cursor at the end, when no
  // position is left.
  bool skipToCandidate(const char*& textCursor, const FirstElement& first) {
    if (first.kind == FirstElement::kLiteral && norm_.isIdentity() && charStartsHold()) {
      return seekIdenticalCode(textCursor, first.code);
    }
    bool found;
    if (first.kind == FirstElement::kLiteral) {
      found = seek(textCursor, [&](uint16_t c) { return norm_(c) == first.code; });
    } else if (first.kind == FirstElement::kClass) {
      *first.classClose = 0;
      found = seek(textCursor, [&](uint16_t c) { return classContains(c, first.classText) != 0; });
      *first.classClose = ']';
    } else {
      found = seek(textCursor, [](uint16_t) { return false; });
    }
    if (!found && first.kind != FirstElement::kLiteral) state_.previousChar = MbChar();
    return found;
  }

  // Moves the cursor to the first character that passes; when none does, to the end,
  // with the state a failed literal attempt at the last character leaves.
  template <typename Passes>
  bool seek(const char*& textCursor, Passes passes) {
    const char* p = textCursor;
    const char* lastTried = p;
    uint16_t lastCode = 0;
    while (*p) {
      const Decoded t = decode(p);
      if (passes(t.code)) {
        textCursor = p;
        return true;
      }
      lastTried = p;
      lastCode = t.code;
      p += t.width;
    }
    textCursor = p;
    failedAt(lastTried, lastCode);
    return false;
  }

  // The literal search under a table that changes no code: the candidates are the
  // character starts at which the code's first byte occurs.
  bool seekIdenticalCode(const char*& textCursor, uint16_t code) {
    const auto* p = reinterpret_cast<const unsigned char*>(textCursor);
    const unsigned char* const end = p + std::strlen(textCursor);
    const unsigned char firstByte = static_cast<unsigned char>(code > 0xFF ? code >> 8 : code);
    CharStarts starts(p);
    for (const unsigned char* q = p;
         (q = static_cast<const unsigned char*>(std::memchr(q, firstByte, end - q))); ++q) {
      const char* candidate = reinterpret_cast<const char*>(q);
      if (starts.startsChar(q) && decode(candidate).code == code) {
        textCursor = candidate;
        return true;
      }
    }
    const char* last = reinterpret_cast<const char*>(starts.startOfCharAt(end - 1));
    failedAt(last, decode(last).code);
    textCursor = reinterpret_cast<const char*>(end);
    return false;
  }

  // The state a failed attempt at the text's last character leaves.
  void failedAt(const char* lastTried, uint16_t previous) {
    state_.previousChar = MbChar(previous);
    span_.startAt(lastTried);
  }

  PatternState& state_;
  MatchSpan& span_;
  const Normalizer& norm_;
};

}  // namespace

MbChar TextMatcher::nextChar(const char*& cursor) const { return MbChar(patternNext(cursor)); }

MbChar TextMatcher::nextChar(char*& cursor) const { return MbChar(patternNext(cursor)); }

MbChar TextMatcher::nextCharEscaped(const char*& cursor) const {
  return MbChar(patternNextEscaped(cursor));
}

MbChar TextMatcher::nextCharEscaped(char*& cursor) const {
  return MbChar(patternNextEscaped(cursor));
}

int TextMatcher::repeatPrevious(const char*& cursor, MbChar previous) const {
  MatchSpan unused;
  return PatternEngine(pattern_, unused, normalizer_).repeatPrevious(cursor, previous.code);
}

int TextMatcher::classContains(MbChar t, const char* classText) const {
  MatchSpan unused;
  return PatternEngine(pattern_, unused, normalizer_).classContains(t.code, classText);
}

char* TextMatcher::findClassEnd(char* q) const { return vorlex::findClassEnd(q); }

int TextMatcher::matchClass(MbChar t, char*& patternCursor) const {
  MatchSpan unused;
  return PatternEngine(pattern_, unused, normalizer_).matchClass(t.code, patternCursor);
}

int TextMatcher::matchElement(const char*& textCursor, char*& patternCursor) {
  return PatternEngine(pattern_, span, normalizer_).matchElement(textCursor, patternCursor);
}

MatchSpan TextMatcher::matchPatternAt(const char*& textCursor, char* part) {
  PatternEngine(pattern_, span, normalizer_).matchPatternAt(textCursor, part);
  return span;
}

MatchSpan TextMatcher::findPattern(const char*& textCursor, char* part) {
  PatternEngine(pattern_, span, normalizer_).findPattern(textCursor, part);
  return span;
}

MatchSpan TextMatcher::findAllParts(const char*& textCursor, const char* pattern) {
  PatternEngine(pattern_, span, normalizer_).findAllParts(textCursor, pattern);
  return span;
}

}  // namespace vorlex
