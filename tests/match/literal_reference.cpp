// The reference literal matcher: the first-character test, then the term's sequence
// against the text's characters from the position, through MbCharSeq::equalsNormalized.
#include "match/literal_reference.h"
#include "support/test_modes.h"

#include "chars/mbchar.h"
#include "text/mbcharseq.h"

namespace vorlex::reference {

int compareAt(const char* p, const char* term, int* matchedLength) {
  if (!p || !term) return 0;
  MbChar a, b;
  a.fromText(p);
  b.fromText(term);
  if (a.normalized(vorlex::testing::testNormalizer()).code !=
      b.normalized(vorlex::testing::testNormalizer()).code)
    return 0;
  MbCharSeq s(term);
  const int16_t n = s.significantCount(vorlex::testing::testNormalizer());
  // The first-character test has already settled such a term. The length is the text character's
  // own width, since a normalized match can pair characters of one and two bytes.
  if (n <= 1) {
    *matchedLength = a.width();
    return 1;
  }
  MbCharSeq x(n);
  x.fill(p);
  const int r = x.equalsNormalized(s, vorlex::testing::testNormalizer());
  if (r) *matchedLength = x.significantBytes(vorlex::testing::testNormalizer());
  return r;
}

int16_t findLiteral(const char* text, const char* term, MatchSpan& span) {
  int16_t k = 1;
  span.startAt(text);
  if (!text || !*text) return 0;
  const char* p = text;
  for (;;) {
    // Set before the comparison, so a failed search leaves begin at the last character tried.
    span.begin = p;
    int length = 0;
    const int r = compareAt(p, term, &length);
    span.found = r;
    if (r) {
      span.end = p + length;
      return k;
    }
    MbChar c;
    c.fromText(p);
    p += c.width();
    // Counts bytes, not characters: after one double-byte character the position is 3. Beyond
    // 32767 it wraps and may even be 0, so span.found is the dependable sign of a match.
    k = static_cast<int16_t>(k + c.width());
    if (*p == 0) return 0;
  }
}

}  // namespace vorlex::reference
