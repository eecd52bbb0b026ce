// Class ends, the element reader and the well-formedness check of patterns.
#include "match/pattern_syntax.h"

#include <cstring>

namespace vorlex {

char* findClassEnd(char* q) {
  while (q && *q) {
    const bool escaped = *q == '\\';
    // Reading goes by whole characters, so a trail byte equal to ']' is not taken for one. An
    // escaped ']' yields the same code as a bare one, hence the separate test: in "a\]b]" the last
    // byte is returned. The ']' takes one byte, so q - 1 points at it.
    if (patternNextEscaped(q) == ']' && !escaped) return q - 1;
  }
  return nullptr;
}

const char* findClassEnd(const char* q) { return findClassEnd(const_cast<char*>(q)); }

PatternElement nextPatternElement(const char*& q, uint16_t* code) {
  const uint16_t e = patternNext(q);
  switch (e) {
    case 0: return PatternElement::End;
    case '#': return PatternElement::Hash;
    case '*': return PatternElement::Star;
    case '.': return PatternElement::Dot;
    case '[': {
      // A second '[' is dropped, as matchClass does, so "[[a]" reads as "[a]".
      if (*q == '[') ++q;
      if (const char* close = findClassEnd(q)) {
        q = close + 1;
        return PatternElement::Class;
      }
      q += std::strlen(q);
      return PatternElement::BrokenClass;
    }
    case '\\':
      // patternNext has already taken the '\'; stepping back lets the escaped reader see the pair.
      --q;
      *code = patternNextEscaped(q);
      return PatternElement::Literal;
    default: *code = e; return PatternElement::Literal;
  }
}

const char* patternElementsOf(const char* part) {
  if (*part == '@') ++part;
  if (*part == '*') ++part;
  return part;
}

const char* patternSyntaxError(const char* term) {
  if (!term) return nullptr;
  uint16_t code = 0;
  for (const char* q = term;;) {
    switch (nextPatternElement(q, &code)) {
      case PatternElement::End: return nullptr;
      case PatternElement::BrokenClass: return "a '[' is not closed by ']'";
      case PatternElement::Literal:
        // Only a '\' before the terminator gives a literal of code 0; a bare terminator reads as
        // End.
        if (code == 0) return "a '\\' at the end escapes nothing";
        break;
      default: break;
    }
  }
}

}  // namespace vorlex
