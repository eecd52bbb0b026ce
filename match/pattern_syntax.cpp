// Pattern well-formedness: classes are closed by the first ']' that no '\' escapes, and
// every '\' escapes the character after it.
#include "match/pattern_syntax.h"

#include "chars/mbchar.h"

namespace vorlex {

namespace {

// Steps over the character at p; p must not be at the terminator.
const unsigned char* next(const unsigned char* p) {
  int width;
  decodeAt(p, &width);
  return p + width;
}

}  // namespace

const char* patternSyntaxError(const char* term) {
  if (!term) return nullptr;
  const auto* p = reinterpret_cast<const unsigned char*>(term);
  while (*p) {
    if (*p == '\\') {
      p = next(p);
      if (!*p) return "a '\\' at the end escapes nothing";
      p = next(p);
      continue;
    }
    if (*p == '[') {
      p = next(p);
      for (;;) {
        if (!*p) return "a '[' is not closed by ']'";
        if (*p == '\\') {
          p = next(p);
          if (!*p) return "a '[' is not closed by ']'";
        } else if (*p == ']') {
          break;
        }
        p = next(p);
      }
    }
    p = next(p);
  }
  return nullptr;
}

}  // namespace vorlex
