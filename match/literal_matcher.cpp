// The literal side of TextMatcher: a term tried at one position, the first position
// where it matches, and the cut-out of the matched text.
#include <cstring>

#include "chars/normalize.h"
#include "match/literal_term.h"
#include "match/text_matcher.h"

namespace vorlex {

int TextMatcher::compareAt(const char* p, const char* term, int* matchedLength,
                           const Normalizer& n) {
  if (!p || !term) return 0;
  // The first characters decide most positions; only then is the term prepared.
  if (n(MbChar().fromText(p).code) != n(MbChar().fromText(term).code)) return 0;
  return LiteralTerm(term, n).matchesAt(p, matchedLength) ? 1 : 0;
}

int32_t TextMatcher::findLiteral(const char* text, const char* term) {
  return LiteralTerm(term, normalizer_).find(text, span);
}

TextBuf TextMatcher::extractMatch() const {
  TextBuf r;
  if (span.found && span.begin && span.end && span.begin < span.end) {
    // The text from begin cut at end, read without writing a terminator into the subject.
    const std::size_t limit = static_cast<std::size_t>(span.end - span.begin);
    const void* nul = std::memchr(span.begin, 0, limit);
    const std::size_t n =
        nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - span.begin) : limit;
    if (n > 0 && n <= static_cast<std::size_t>(TextBuf::kMaxLength) &&
        r.reallocate(static_cast<int16_t>(n))) {
      std::memcpy(r.text, span.begin, n);
    }
  }
  return r;
}

}  // namespace vorlex
