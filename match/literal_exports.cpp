// The literal matcher offered to hosts: LinexHeadinc (a match at the start of a text)
// and LinexInc (the 1-based byte position of the first match).
#include "match/text_matcher.h"
#include "vorlex32.h"

using namespace vorlex;

int32_t VORLEX_CALL LinexHeadinc(const char* text, const char* term) {
  try {
    int matchedLength;
    return TextMatcher::compareAt(text, term, &matchedLength);
  } catch (...) {
    return 0;
  }
}

int32_t VORLEX_CALL LinexInc(const char* text, const char* term) {
  try {
    TextMatcher matcher;
    return matcher.findLiteral(text, term);
  } catch (...) {
    return 0;
  }
}
