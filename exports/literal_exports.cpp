// The literal matcher offered to hosts: LinexHeadinc (a match at the start of a text)
// and LinexInc (the 1-based byte position of the first match).
#include "chars/normalize.h"
#include "exports/export_guard.h"
#include "match/text_matcher.h"
#include "vorlex32.h"

using namespace vorlex;

int32_t VORLEX_CALL LinexHeadinc(const char* text, const char* term) {
  return guardedCall<int32_t>(0, [&] {
    int matchedLength;
    return TextMatcher::compareAt(text, term, &matchedLength,
                                  Normalizer::forFlags(g_exports.modes.compareFlags));
  });
}

int32_t VORLEX_CALL LinexInc(const char* text, const char* term) {
  return guardedCall<int32_t>(0, [&] {
    TextMatcher matcher(g_exports.searcher.patternState(),
                        Normalizer::forFlags(g_exports.modes.compareFlags));
    return matcher.findLiteral(text, term);
  });
}
