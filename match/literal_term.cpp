// Preparing a literal term for one normalization table, and trying it on texts.
#include "match/literal_term.h"

#include <cstring>

#include "chars/mbchar.h"
#include "match/char_starts.h"

namespace vorlex {

namespace {

// Appends the bytes writeNormalized (text/mbcharseq.h) gives for a normalized code: none for 0, two
// for a legal pair, else the low byte; a zero byte of the term itself stays one.
char* writeNormalized(char* out, uint16_t normalized, uint16_t raw) {
  if (normalized == 0) {
    if (raw == 0) *out++ = 0;
    return out;
  }
  if (_ismbclegal(normalized)) *out++ = static_cast<char>(normalized >> 8);
  *out++ = static_cast<char>(normalized & 0xFF);
  return out;
}

// For each prefix of codes[0..m), the length of its longest proper prefix that is also
// its suffix.
void makeFallback(const uint16_t* codes, int m, int* fallback) {
  if (m > 0) fallback[0] = 0;
  for (int i = 1, k = 0; i < m; ++i) {
    while (k > 0 && codes[i] != codes[k]) k = fallback[k - 1];
    if (codes[i] == codes[k]) ++k;
    fallback[i] = k;
  }
}

// The characters _mbslen counts in [p, end): a lead byte with a byte after it is one
// with that byte, a lead byte at the end ends the count.
std::size_t countedChars(const unsigned char* p, const unsigned char* end) {
  std::size_t n = 0;
  while (p < end) {
    if (_ismbblead(*p)) {
      if (p + 1 == end) break;
      p += 2;
    } else {
      ++p;
    }
    ++n;
  }
  return n;
}

}  // namespace

LiteralTerm::LiteralTerm(const char* term, const Normalizer& n)
    : LiteralTerm(term, term ? std::strlen(term) : 0, n) {}

LiteralTerm::LiteralTerm(const char* term, std::size_t length, const Normalizer& n)
    : normalizer_(&n) {
  if (!term) return;
  present_ = true;
  const auto* t = reinterpret_cast<const unsigned char*>(term);
  const unsigned char* end = t + length;
  int width;
  firstCode_ = n(decodeAt(t, &width));

  // The term's sequence: the characters decoded from the term, as many as _mbslen
  // counts there; written out normalized. A term beyond the sequence limit is taken
  // whole rather than cut or left to its first character.
  const std::size_t counted = countedChars(t, end);
  std::vector<char> bigCopy;
  char smallCopy[2 * kInlineCodes + 1];
  char* copy = smallCopy;
  if (2 * counted + 1 > sizeof smallCopy) {
    bigCopy.resize(2 * counted + 1);
    copy = bigCopy.data();
  }
  char* written = copy;
  std::size_t sequenceLength = 0;
  for (const unsigned char* p = t; p < end && sequenceLength < counted;
       p += width, ++sequenceLength) {
    const uint16_t raw = decodeAt(p, &width);
    written = writeNormalized(written, n(raw), raw);
  }
  *written = 0;
  const auto* copyEnd = reinterpret_cast<const unsigned char*>(written);

  firstCharDecides_ = sequenceLength <= 1;
  if (firstCharDecides_) {
    inline_[0] = firstCode_;
    targetLength_ = 1;
  } else {
    // The compared copy: read back from the written bytes, as many characters as
    // _mbslen counts there, each normalized again.
    const std::size_t copyCounted =
        countedChars(reinterpret_cast<const unsigned char*>(copy), copyEnd);
    uint16_t* codes = inline_;
    if (copyCounted > static_cast<std::size_t>(kInlineCodes)) {
      overflow_.resize(copyCounted);
      codes = overflow_.data();
    }
    std::size_t m = 0;
    for (const auto* p = reinterpret_cast<const unsigned char*>(copy);
         p < copyEnd && m < copyCounted; p += width, ++m) {
      codes[m] = n(decodeAt(p, &width));
    }
    targetLength_ = static_cast<int>(m);
    mustEndText_ = m < sequenceLength;
    if (!overflow_.empty()) {
      overflow_.resize(m);
      fallback_.resize(m);
      makeFallback(overflow_.data(), targetLength_, fallback_.data());
    }
  }

  // A match then begins with the needle's bytes: its characters are the only ones that
  // normalize to their codes (so under no normalization at all).
  if (firstCode_ != 0 && inline_[0] == firstCode_ && fallback_.empty() && !mustEndText_ &&
      CharStarts::applies()) {
    for (int i = 0; i < targetLength_; ++i) {
      const uint16_t c = inline_[i];
      const int size = c > 0xFF ? 2 : 1;
      if (needleLength_ + size > kNeedleBytes || !n.onlyItself(c)) break;
      if (size == 2) needle_[needleLength_++] = static_cast<unsigned char>(c >> 8);
      needle_[needleLength_++] = static_cast<unsigned char>(c & 0xFF);
    }
  }
}

// end null: the text ends at its first zero byte.
bool LiteralTerm::matchesFrom(const unsigned char* p, const unsigned char* end, int firstWidth,
                              int* matchedLength) const {
  if (firstCharDecides_) {
    *matchedLength = firstWidth;
    return true;
  }
  const Normalizer& n = *normalizer_;
  const uint16_t* codes = target();
  const unsigned char* q = p;
  for (int i = 0; i < targetLength_; ++i) {
    if (end ? q >= end : *q == 0) return false;
    int width;
    if (n(decodeAt(q, &width)) != codes[i]) return false;
    q += width;
  }
  if (mustEndText_ && (end ? q < end : *q != 0)) return false;
  *matchedLength = static_cast<int>(q - p);
  return true;
}

bool LiteralTerm::matchesAt(const char* p, int* matchedLength) const {
  if (!p || !present_) return false;
  const auto* at = reinterpret_cast<const unsigned char*>(p);
  int width;
  if ((*normalizer_)(decodeAt(at, &width)) != firstCode_) return false;
  int length;
  if (!matchesFrom(at, nullptr, width, &length)) return false;
  if (matchedLength) *matchedLength = length;
  return true;
}

// Every character start in turn; the work is, for each first character that fits, the
// copy's length (the most that trying the rest can cost), and perByte units for each
// byte passed (a negative perByte lets the allowance grow as the scan goes on).
LiteralTerm::Scan LiteralTerm::scanByChar(const unsigned char* text, const unsigned char* end,
                                          long* budget, long perByte) const {
  const Normalizer& n = *normalizer_;
  Scan s;
  long tried = 0;  // the work of the near-matches
  const long allowed = *budget;
  const unsigned char* p = text;
  for (;;) {
    int width;
    if (n(decodeAt(p, &width)) == firstCode_ && present_) {
      if (matchesFrom(p, end, width, &s.length)) {
        s.hit = p;
        break;
      }
      tried += targetLength_;
      if (tried + perByte * (p - text) > allowed) {
        s.resume = p;
        break;
      }
    }
    if (p + width >= end) {
      s.lastTried = p;
      break;
    }
    p += width;
  }
  *budget -= tried + perByte * (p - text);
  return s;
}

// Where only the needle's characters normalize to its codes, a match begins with its bytes:
// the scan jumps between occurrences of its last byte (a trail byte or a single-byte
// character, rarer than the lead bytes of kana) and tries those that begin a character.
// The work is one unit per occurrence, and the copy's length for each one tried.
LiteralTerm::Scan LiteralTerm::scanByByte(const unsigned char* text, const unsigned char* end,
                                          long* budget) const {
  const std::size_t before = static_cast<std::size_t>(needleLength_ - 1);
  const unsigned char last = needle_[before];
  CharStarts starts(text);
  Scan s;
  long spent = 0;
  const long allowed = *budget;
  for (const unsigned char* hit = text + before; hit < end; ++hit) {
    hit = static_cast<const unsigned char*>(
        std::memchr(hit, last, static_cast<std::size_t>(end - hit)));
    if (!hit) break;
    const unsigned char* q = hit - before;
    ++spent;
    if (std::memcmp(q, needle_, before) == 0 && starts.startsChar(q)) {
      int width;
      if ((*normalizer_)(decodeAt(q, &width)) == firstCode_ &&
          matchesFrom(q, end, width, &s.length)) {
        s.hit = q;
        break;
      }
      spent += targetLength_;
    }
    if (spent > allowed) {
      s.resume = starts.startOfCharAt(q);
      break;
    }
  }
  if (!s.hit && !s.resume) s.lastTried = starts.startOfCharAt(end - 1);
  *budget -= spent;
  return s;
}

// One pass over the text's characters from a character start: the number of the copy's
// codes matched so far never has to go back, and a second cursor trails the current
// character by the copy's length, at the start of the run that would match.
LiteralTerm::Scan LiteralTerm::scanOnePass(const unsigned char* from, const unsigned char* end,
                                           const int* fallback) const {
  const Normalizer& n = *normalizer_;
  const uint16_t* codes = target();
  const bool possible = present_ && codes[0] == firstCode_;
  const unsigned char* runStart = from;
  long seen = 0;
  int matched = 0;
  Scan s;
  for (const unsigned char* p = from;;) {
    int width;
    const uint16_t c = n(decodeAt(p, &width));
    if (possible) {
      while (matched > 0 && codes[matched] != c) matched = fallback[matched - 1];
      if (codes[matched] == c) ++matched;
      if (++seen > targetLength_) {
        int trailingWidth;
        decodeAt(runStart, &trailingWidth);
        runStart += trailingWidth;
      }
      if (matched == targetLength_) {
        if (!mustEndText_ || p + width >= end) {
          s.hit = runStart;
          s.length = static_cast<int>(p + width - runStart);
          return s;
        }
        matched = fallback[matched - 1];
      }
    }
    if (p + width >= end) {
      s.lastTried = p;
      return s;
    }
    p += width;
  }
}

LiteralTerm::Scan LiteralTerm::scan(const unsigned char* text, std::size_t length,
                                    long* budget) const {
  if (needleLength_ > 0) return scanByByte(text, text + length, budget);
  if (fallback_.empty()) return scanByChar(text, text + length, budget, 1);
  *budget -= static_cast<long>(length);
  return scanOnePass(text, text + length, fallback_.data());
}

int32_t LiteralTerm::report(const unsigned char* text, const Scan& s, MatchSpan& span) {
  if (!s.hit) {
    span.begin = reinterpret_cast<const char*>(s.lastTried);
    return 0;
  }
  span.found = 1;
  span.begin = reinterpret_cast<const char*>(s.hit);
  span.end = span.begin + s.length;
  return static_cast<int32_t>(s.hit - text) + 1;
}

int32_t LiteralTerm::find(const char* text, MatchSpan& span) const {
  return search(text, text ? text + std::strlen(text) : nullptr, span);
}

int32_t LiteralTerm::find(const char* text, std::size_t length, MatchSpan& span) const {
  return search(text, text ? text + length : nullptr, span);
}

int32_t LiteralTerm::search(const char* text, const char* end, MatchSpan& span) const {
  span.startAt(text);
  if (!text || end == text) return 0;
  const auto* start = reinterpret_cast<const unsigned char*>(text);
  const auto* stop = reinterpret_cast<const unsigned char*>(end);
  Scan s;
  if (needleLength_ > 0) {
    long budget = kWorkPerByte * static_cast<long>(stop - start) + kSpareWork;
    s = scanByByte(start, stop, &budget);
  } else if (fallback_.empty()) {
    // The allowance grows with the bytes passed.
    long budget = kSpareWork;
    s = scanByChar(start, stop, &budget, -kWorkPerByte);
  } else {
    s = scanOnePass(start, stop, fallback_.data());
  }
  if (s.resume) {
    // Only a short copy runs out of budget; its table fits on the stack.
    int fallback[kInlineCodes];
    makeFallback(target(), targetLength_, fallback);
    s = scanOnePass(s.resume, stop, fallback);
  }
  return report(start, s, span);
}

LiteralTerm::Tried LiteralTerm::findWithin(const char* text, std::size_t length, long* budget,
                                           MatchSpan& span) const {
  span.startAt(text);
  if (!text || length == 0) return Tried::Absent;
  if (*budget < 0) return Tried::OverBudget;
  const auto* start = reinterpret_cast<const unsigned char*>(text);
  const Scan s = scan(start, length, budget);
  if (s.resume) return Tried::OverBudget;
  report(start, s, span);
  return s.hit ? Tried::Found : Tried::Absent;
}

}  // namespace vorlex
