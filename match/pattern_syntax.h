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

#include "chars/carried_run.h"
#include "chars/mbchar.h"

namespace vorlex {

// The character at the cursor, which moves past it; code 0 and no move at the end.
// Whole: a carried run (chars/carried_run.h) is one character, whose code is
// kCarriedCodeBase + its value; otherwise it is the three characters it is written with.
template <bool Whole>
inline uint32_t patternNextChar(const char*& cursor) {
  if (!cursor || !*cursor) return 0;
  const auto* p = reinterpret_cast<const unsigned char*>(cursor);
  if (Whole) {
    const uint32_t value = carriedValueAt(p);
    if (value != kNotCarried) {
      cursor += kCarriedRunSize;
      return kCarriedCodeBase + value;
    }
  }
  int width;
  const uint16_t code = decodeAt(p, &width);
  cursor += width;
  return code;
}

// As patternNextChar, resolving one backslash escape.
template <bool Whole>
inline uint32_t patternNextCharEscaped(const char*& cursor) {
  const uint32_t c = patternNextChar<Whole>(cursor);
  if (c != '\\') return c;
  const uint32_t escaped = patternNextChar<Whole>(cursor);
  if (escaped == 'r') return 0x0D;
  if (escaped == 't') return 0x09;
  return escaped;
}

template <bool Whole>
inline uint32_t patternNextChar(char*& cursor) {
  const char* p = cursor;
  const uint32_t c = patternNextChar<Whole>(p);
  cursor += p - cursor;
  return c;
}

template <bool Whole>
inline uint32_t patternNextCharEscaped(char*& cursor) {
  const char* p = cursor;
  const uint32_t c = patternNextCharEscaped<Whole>(p);
  cursor += p - cursor;
  return c;
}

// The same, a carried run read as three characters (whose codes all fit 16 bits).
template <typename Cursor>
inline uint16_t patternNext(Cursor& cursor) {
  return static_cast<uint16_t>(patternNextChar<false>(cursor));
}
template <typename Cursor>
inline uint16_t patternNextEscaped(Cursor& cursor) {
  return static_cast<uint16_t>(patternNextCharEscaped<false>(cursor));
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
