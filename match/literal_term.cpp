// Preparing a literal term for one normalization table, and trying it on texts.
#include "match/literal_term.h"

#include <cstring>

#include "chars/mbchar.h"
#include "match/char_starts.h"

namespace vorlex {

namespace {

// Appends the bytes MbChar::writeTo gives for a normalized code: none for 0, two for a
// legal pair, else the low byte.
char* writeNormalized(char* out, uint16_t normalized) {
  if (normalized == 0) return out;
  if (_ismbclegal(normalized)) *out++ = static_cast<char>(normalized >> 8);
  *out++ = static_cast<char>(normalized & 0xFF);
  return out;
}

}  // namespace

LiteralTerm::LiteralTerm(const char* term, const Normalizer& n) : normalizer_(&n) {
  if (!term) return;
  present_ = true;
  const auto* t = reinterpret_cast<const unsigned char*>(term);
  int width;
  firstCode_ = n(decodeAt(t, &width));

  // The term's sequence: the characters decoded from the term, as many as _mbslen
  // counts there; written out normalized. A term beyond the sequence limit is taken
  // whole rather than cut or left to its first character.
  const std::size_t counted = _mbslen(term);
  std::vector<char> bigCopy;
  char smallCopy[2 * kInlineCodes + 1];
  char* copy = smallCopy;
  if (2 * counted + 1 > sizeof smallCopy) {
    bigCopy.resize(2 * counted + 1);
    copy = bigCopy.data();
  }
  char* written = copy;
  std::size_t sequenceLength = 0;
  for (const unsigned char* p = t; *p && sequenceLength < counted; p += width, ++sequenceLength) {
    written = writeNormalized(written, n(decodeAt(p, &width)));
  }
  *written = 0;

  firstCharDecides_ = sequenceLength <= 1;
  if (firstCharDecides_) {
    inline_[0] = firstCode_;
    targetLength_ = 1;
  } else {
    // The compared copy: read back from the written bytes, as many characters as
    // _mbslen counts there, each normalized again.
    const std::size_t copyCounted = _mbslen(copy);
    uint16_t* codes = inline_;
    if (copyCounted > static_cast<std::size_t>(kInlineCodes)) {
      overflow_.resize(copyCounted);
      codes = overflow_.data();
    }
    std::size_t m = 0;
    for (const auto* p = reinterpret_cast<const unsigned char*>(copy); *p && m < copyCounted;
         p += width, ++m) {
      codes[m] = n(decodeAt(p, &width));
    }
    targetLength_ = static_cast<int>(m);
    mustEndText_ = m < sequenceLength;
    if (!overflow_.empty()) {
      overflow_.resize(m);
      fallback_.assign(m, 0);
      for (std::size_t i = 1, k = 0; i < m; ++i) {
        while (k > 0 && codes[i] != codes[k]) k = static_cast<std::size_t>(fallback_[k - 1]);
        if (codes[i] == codes[k]) ++k;
        fallback_[i] = static_cast<int>(k);
      }
    }
  }

  if (n.isIdentity() && firstCode_ != 0 && inline_[0] == firstCode_ && fallback_.empty() &&
      CharStarts::applies()) {
    for (int i = 0; i < targetLength_; ++i) {
      const uint16_t c = inline_[i];
      const int size = c > 0xFF ? 2 : 1;
      if (needleLength_ + size > kNeedleBytes) break;
      if (size == 2) needle_[needleLength_++] = static_cast<unsigned char>(c >> 8);
      needle_[needleLength_++] = static_cast<unsigned char>(c & 0xFF);
    }
  }
}

bool LiteralTerm::matchesFrom(const unsigned char* p, int firstWidth, int* matchedLength) const {
  if (firstCharDecides_) {
    *matchedLength = firstWidth;
    return true;
  }
  const Normalizer& n = *normalizer_;
  const uint16_t* codes = target();
  const unsigned char* q = p;
  for (int i = 0; i < targetLength_; ++i) {
    if (*q == 0) return false;
    int width;
    if (n(decodeAt(q, &width)) != codes[i]) return false;
    q += width;
  }
  if (mustEndText_ && *q != 0) return false;
  *matchedLength = static_cast<int>(q - p);
  return true;
}

bool LiteralTerm::matchesAt(const char* p, int* matchedLength) const {
  if (!p || !present_) return false;
  const auto* at = reinterpret_cast<const unsigned char*>(p);
  int width;
  if ((*normalizer_)(decodeAt(at, &width)) != firstCode_) return false;
  int length;
  if (!matchesFrom(at, width, &length)) return false;
  if (matchedLength) *matchedLength = length;
  return true;
}

const unsigned char* LiteralTerm::scanByChar(const unsigned char* text, int* matchedLength,
                                             const unsigned char** lastTried) const {
  const Normalizer& n = *normalizer_;
  for (const unsigned char* p = text;;) {
    int width;
    if (n(decodeAt(p, &width)) == firstCode_ && present_ && matchesFrom(p, width, matchedLength)) {
      return p;
    }
    if (p[width] == 0) {
      *lastTried = p;
      return nullptr;
    }
    p += width;
  }
}

// Under a normalization that changes nothing, a match begins with the needle's bytes:
// the scan jumps between occurrences of its last byte (a trail byte or a single-byte
// character, rarer than the lead bytes of kana) and tries those that begin a character.
const unsigned char* LiteralTerm::scanByByte(const unsigned char* text, int* matchedLength,
                                             const unsigned char** lastTried) const {
  const unsigned char* end = text + std::strlen(reinterpret_cast<const char*>(text));
  const std::size_t before = static_cast<std::size_t>(needleLength_ - 1);
  const unsigned char last = needle_[before];
  CharStarts starts(text);
  for (const unsigned char* hit = text + before; hit < end; ++hit) {
    hit = static_cast<const unsigned char*>(
        std::memchr(hit, last, static_cast<std::size_t>(end - hit)));
    if (!hit) break;
    const unsigned char* q = hit - before;
    if (std::memcmp(q, needle_, before) == 0 && starts.startsChar(q) &&
        matchesAt(reinterpret_cast<const char*>(q), matchedLength)) {
      return q;
    }
  }
  *lastTried = starts.startOfCharAt(end - 1);
  return nullptr;
}

// One pass over the text's characters: the number of the copy's codes matched so far
// never has to go back, and a second cursor trails the current character by the copy's
// length, at the start of the run that would match.
const unsigned char* LiteralTerm::scanLong(const unsigned char* text, int* matchedLength,
                                           const unsigned char** lastTried) const {
  const Normalizer& n = *normalizer_;
  const uint16_t* codes = target();
  const bool possible = present_ && codes[0] == firstCode_;
  const unsigned char* runStart = text;
  long seen = 0;
  int matched = 0;
  for (const unsigned char* p = text;;) {
    int width;
    const uint16_t c = n(decodeAt(p, &width));
    if (possible) {
      while (matched > 0 && codes[matched] != c) matched = fallback_[matched - 1];
      if (codes[matched] == c) ++matched;
      if (++seen > targetLength_) {
        int trailingWidth;
        decodeAt(runStart, &trailingWidth);
        runStart += trailingWidth;
      }
      if (matched == targetLength_) {
        if (!mustEndText_ || p[width] == 0) {
          *matchedLength = static_cast<int>(p + width - runStart);
          return runStart;
        }
        matched = fallback_[matched - 1];
      }
    }
    if (p[width] == 0) {
      *lastTried = p;
      return nullptr;
    }
    p += width;
  }
}

int32_t LiteralTerm::find(const char* text, MatchSpan& span) const {
  span.startAt(text);
  if (!text || !*text) return 0;
  const auto* start = reinterpret_cast<const unsigned char*>(text);
  int length = 0;
  const unsigned char* lastTried = start;
  const unsigned char* hit = needleLength_ > 0   ? scanByByte(start, &length, &lastTried)
                             : fallback_.empty() ? scanByChar(start, &length, &lastTried)
                                                 : scanLong(start, &length, &lastTried);
  if (!hit) {
    span.begin = reinterpret_cast<const char*>(lastTried);
    return 0;
  }
  span.found = 1;
  span.begin = reinterpret_cast<const char*>(hit);
  span.end = span.begin + length;
  return static_cast<int32_t>(hit - start) + 1;
}

}  // namespace vorlex
