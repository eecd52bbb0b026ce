// The reference pattern matcher, with MbChar decoding and normalization for every
// character, and the pattern copied and split on every call.
#include "match/pattern_reference.h"
#include "support/test_modes.h"

#include <cstring>

namespace vorlex::test {

// At a null cursor or the terminator this returns code 0 and leaves the cursor in place, so
// repeated reads at the end stay inside the buffer. Otherwise the cursor moves by the whole
// character's width, which keeps a trail byte from being read as a character.
MbChar ReferencePatternMatcher::nextChar(const char*& cursor) const {
  if (!cursor || *cursor == 0) return MbChar(0);
  MbChar c;
  c.fromText(cursor);
  cursor += c.width();
  return c;
}

MbChar ReferencePatternMatcher::nextCharEscaped(const char*& cursor) const {
  MbChar c = nextChar(cursor);
  if (c.code == '\\') {
    c = nextChar(cursor);
    // Only r and t become control codes; any other escaped character stands for itself, and a
    // backslash at the end yields code 0.
    if (c.code == 'r') c = MbChar(0x0D);
    else if (c.code == 't') c = MbChar(0x09);
  }
  return c;
}

int ReferencePatternMatcher::repeatPrevious(const char*& cursor, MbChar c) const {
  if (!cursor || c.code == NoChar || c.isIgnorable()) return 0;
  const MbChar n = c.normalized(vorlex::testing::testNormalizer());
  int count = 0;
  for (;;) {
    if (*cursor == 0) break;
    MbChar here;
    here.fromText(cursor);
    if (here.normalized(vorlex::testing::testNormalizer()).code !=
        n.normalized(vorlex::testing::testNormalizer()).code)
      break;
    cursor += here.width();
    ++count;
  }
  return count;
}

// Members are tried from left to right until one holds t, and a leading '^' inverts the result
// through the XOR. An empty class contains nothing, while a lone '^' accepts t because no member
// is found.
int ReferencePatternMatcher::classContains(MbChar t, const char* k) const {
  if (!k || *k == 0) return 0;
  const uint16_t x = t.normalized(vorlex::testing::testNormalizer()).code;
  int neg = 0;
  if (MbChar().fromText(k).code == '^') {
    neg = 1;
    k += MbChar().fromText(k).width();
  }
  int b = 0;
  while (b == 0 && *k != 0) {
    const MbChar c1 = nextCharEscaped(k);
    if (MbChar().fromText(k).code == '-') {
      k += 1;
      const MbChar c2 = nextCharEscaped(k);
      uint16_t lo = c1.normalized(vorlex::testing::testNormalizer()).code;
      uint16_t hi = c2.normalized(vorlex::testing::testNormalizer()).code;
      // Reversed bounds are swapped after normalization: with no folding, "z-a" becomes 0x61 to
      // 0x7A and holds 'm' (0x6D).
      if (hi < lo) {
        const uint16_t swap = lo;
        lo = hi;
        hi = swap;
      }
      b = (lo <= x && x <= hi) ? 1 : 0;
    } else {
      b = c1.normalized(vorlex::testing::testNormalizer()).code == x ? 1 : 0;
    }
  }
  return neg ^ b;
}

const char* ReferencePatternMatcher::findClassEnd(const char* q) const {
  while (*q != 0) {
    const MbChar raw = MbChar().fromText(q);
    const char* before = q;
    const MbChar c = nextCharEscaped(q);
    // An escaped "\]" also decodes to ']', so the raw first character tells it from the closing
    // bracket.
    if (c.code == ']' && raw.code != '\\') return before;
  }
  return nullptr;
}

// The class is cut off in place by a temporary terminator over its ']', so the part must be
// writable. Without a closing bracket the result is 0 and the cursor stays behind the '['.
int ReferencePatternMatcher::matchClass(MbChar t, char*& patternCursor) const {
  if (!patternCursor) return 0;
  if (MbChar().fromText(patternCursor).code == '[') patternCursor += 1;
  const char* e = findClassEnd(patternCursor);
  if (!e) return 0;
  char* close = patternCursor + (e - patternCursor);
  *close = 0;
  const int r = classContains(t, patternCursor);
  *close = ']';
  patternCursor = close + 1;
  return r;
}

int ReferencePatternMatcher::matchElement(const char*& textCursor, char*& patternCursor) {
  const MbChar t = MbChar().fromText(textCursor);
  const char* pc = patternCursor;
  const MbChar e = nextChar(pc);
  patternCursor += pc - patternCursor;
  // At the end of the text only '#' and '*' can still succeed; returning here leaves PreviousChar
  // as it was.
  if (t.code == 0 && e.code != '#' && e.code != '*') return 0;
  MbChar& previous = state_.previousChar;
  if (e.code == '#') {
    char* s = patternCursor;
    const int r = matchElement(textCursor, patternCursor);
    // The failed attempt has usually consumed one text character, and only the pattern is put
    // back. For "a#b" on "axb", 'b' fails on 'x', the text moves past it, and 'b' is then tried
    // again and matches.
    if (r == 0) patternCursor = s;
    return 1;
  }
  if (e.code == '*') {
    // The repeat is greedy and gives nothing back: "a*a" fails on "aaa" because '*' leaves no 'a'
    // for the last element.
    if (previous.code != NoChar) repeatPrevious(textCursor, previous);
    previous = MbChar();
    return 1;
  }
  int r;
  if (e.code == '.') {
    r = 1;
  } else if (e.code == '[') {
    previous = MbChar();
    r = matchClass(t, patternCursor);
    if (r == 1) previous = t;
  } else {
    MbChar p = e;
    if (e.code == '\\') {
      patternCursor -= 1;
      const char* q = patternCursor;
      p = nextCharEscaped(q);
      patternCursor += q - patternCursor;
    }
    // Set before the comparison, so even a failed literal leaves its raw text character for a
    // later '*'.
    previous = t;
    r = t.normalized(vorlex::testing::testNormalizer()).code ==
                p.normalized(vorlex::testing::testNormalizer()).code
            ? 1
            : 0;
  }
  textCursor += t.width();
  return r;
}

MatchSpan ReferencePatternMatcher::matchPatternAt(const char*& textCursor, char* part) {
  span.startAt(textCursor);
  if (!textCursor || !part) return span;
  char* pc = part;
  bool z = false;
  const char* s0 = nullptr;
  if (MbChar().fromText(pc).code == '@') {
    z = true;
    s0 = textCursor;
    pc += 1;
  }
  // One leading '*' is dropped, so it cannot repeat a character carried over from earlier
  // matching.
  if (MbChar().fromText(pc).code == '*') pc += 1;
  while (*pc != 0) {
    const int r = matchElement(textCursor, pc);
    span.found = r;
    if (r == 0) break;
    span.end = textCursor;
  }
  if (z) {
    // '@' makes the match zero-width: the cursor returns to the start and a found span ends where
    // it begins.
    textCursor = s0;
    if (span.found == 1) span.end = span.begin;
  }
  return span;
}

MatchSpan ReferencePatternMatcher::findPattern(const char*& textCursor, char* part) {
  if (!textCursor || !part) return span;
  span.startAt(textCursor);
  if (*textCursor == 0) {
    span.found = *part == 0 ? 1 : 0;
    return span;
  }
  if (*part == 0) return span;
  for (;;) {
    const char* s = textCursor;
    matchPatternAt(textCursor, part);
    if (span.found == 1) return span;
    // A failed attempt may have moved the cursor, so the next start is one whole character after
    // this one. PreviousChar is not reset between starts.
    textCursor = s;
    nextChar(textCursor);
    if (*textCursor == 0) {
      span.found = 0;
      return span;
    }
  }
}

MatchSpan ReferencePatternMatcher::findAllParts(const char*& textCursor, const char* pattern) {
  if (!state_.partListCleared) {
    state_.partList.clear();
    state_.partListCleared = true;
  }
  if (textCursor) span.startAt(textCursor);
  else span.clear();
  if (!textCursor || !pattern || *pattern == 0 || *textCursor == 0) return span;
  // At most 255 bytes are copied into the cleared 256, so a terminator always remains. The split
  // and the class matching then work on this copy and not on the caller's pattern.
  std::memset(state_.patternCopy, 0, sizeof state_.patternCopy);
  for (int i = 0; i < 255 && pattern[i] != 0; ++i) state_.patternCopy[i] = pattern[i];
  state_.partList.splitParts(state_.patternCopy);
  if (state_.partList.slots[0] == nullptr) {
    textCursor += std::strlen(textCursor);
    return span;
  }
  const MatchSpan f = findPattern(textCursor, state_.partList.slots[0]);
  if (f.found == 0) return span;
  // Each part searches on from where the previous one left the cursor, and a failed search leaves
  // it at the end of the text. Every call restarts the span, so found and end come from the last
  // part, and begin is taken from the first.
  for (int i = 1; i < 60 && state_.partList.slots[i] != nullptr; ++i) {
    findPattern(textCursor, state_.partList.slots[i]);
  }
  span.begin = f.begin;
  return span;
}

}  // namespace vorlex::test
