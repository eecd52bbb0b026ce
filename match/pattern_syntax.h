// The syntax of the pattern dialect, read in one place: characters and backslash
// escapes, where a bracket class ends, and the elements of a part. The matcher, the
// planner of the needles that let a search pass over lines, and the check that faces
// make before a search all read patterns through these.
//
// A part is a row of elements: '#', '*', '.', a class '[...]' that ends at the first ']'
// no backslash escapes, an escape '\x' ('\r' is CR, '\t' TAB, any other x stands for
// itself), or a literal character. A leading '@' and then '*' are the part's prefix.
#pragma once

#include <cstdint>

#include "chars/mbchar.h"

namespace vorlex {

// The character at the cursor, which moves past it; code 0 and no move at the end.
inline uint16_t patternNext(const char*& cursor) {
  if (!cursor || !*cursor) return 0;
  int width;
  const uint16_t code = decodeAt(reinterpret_cast<const unsigned char*>(cursor), &width);
  cursor += width;
  return code;
}

// As patternNext, resolving one backslash escape.
inline uint16_t patternNextEscaped(const char*& cursor) {
  const uint16_t c = patternNext(cursor);
  if (c != '\\') return c;
  const uint16_t escaped = patternNext(cursor);
  if (escaped == 'r') return 0x0D;
  if (escaped == 't') return 0x09;
  return escaped;
}

inline uint16_t patternNext(char*& cursor) {
  const char* p = cursor;
  const uint16_t c = patternNext(p);
  cursor += p - cursor;
  return c;
}

inline uint16_t patternNextEscaped(char*& cursor) {
  const char* p = cursor;
  const uint16_t c = patternNextEscaped(p);
  cursor += p - cursor;
  return c;
}

// The ']' that closes a class whose contents begin at q, or null when none does.
char* findClassEnd(char* q);
const char* findClassEnd(const char* q);

enum class PatternElement { End, Hash, Star, Dot, Class, BrokenClass, Literal };

// Reads the element at q and moves past it; a literal's or escape's character goes to
// *code (0 for a '\' with nothing after it). A broken class (no ']') runs to the end.
PatternElement nextPatternElement(const char*& q, uint16_t* code);

// The first element of a part, past its '@' and '*' prefix.
const char* patternElementsOf(const char* part);

// A short English reason when term holds a '[' that no ']' closes or ends in a '\'
// with nothing to escape; null when it is well formed (or null). The matcher takes any
// bytes (such a term simply matches less); the faces that refuse them ask here.
const char* patternSyntaxError(const char* term);

}  // namespace vorlex
