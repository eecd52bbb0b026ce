// The pattern dialect of TextMatcher: parts joined by '&', each a row of elements matched
// left to right against the text without backtracking: '.', '#', '*', bracket classes,
// backslash escapes, and '@' for a part of zero width.
//
// Every operation reads CompareFlags once, on entry, and works through that flags'
// normalization table; nothing within one operation can change the flags.
//
// The engine reads text and pattern in one of two ways, fixed for a matcher: a carried
// run (chars/carried_run.h) is the three characters it is written with, or one
// character whose code lies above every CP932 code. Codes are then 32 bits wide; the
// normalization leaves the carried ones as they are.
#include <cstring>
#include <utility>

#include "chars/normalize.h"
#include "match/char_starts.h"
#include "match/pattern_syntax.h"
#include "match/text_matcher.h"

namespace vorlex {

namespace {

// A character read at a position: its code and the bytes it takes.
struct Decoded {
  uint32_t code;
  int width;
};

template <bool Whole>
inline Decoded decode(const char* p) {
  const auto* s = reinterpret_cast<const unsigned char*>(p);
  if (Whole) {
    const uint32_t value = carriedValueAt(s);
    if (value != kNotCarried) return {kCarriedCodeBase + value, int{kCarriedRunSize}};
  }
  int width;
  const uint16_t code = decodeAt(s, &width);
  return {code, width};
}

// Whether CharStarts can tell character starts from trail bytes: the code page's lead
// bytes are all trail bytes (932), or there are none (single-byte mode).
bool charStartsHold() { return mbCodePage() == 932 || mbCodePage() == 0; }

// The pattern dialect's matching on one pattern state and one span, under one flags table;
// Whole: carried runs are one character each.
template <bool Whole>
class PatternEngine {
 public:
  PatternEngine(PatternState& state, MatchSpan& span, const Normalizer& norm)
      : state_(state), span_(span), norm_(norm) {}

  int repeatPrevious(const char*& cursor, uint32_t previous) const {
    if (!cursor || previous == NoChar) return 0;
    if (previous <= 0xFFFF && MbChar(static_cast<uint16_t>(previous)).isIgnorable()) return 0;
    // The run is compared with the normalized code of the normalized character.
    const uint32_t wanted = fold(fold(previous));
    int count = 0;
    while (*cursor) {
      const Decoded t = decode<Whole>(cursor);
      if (fold(t.code) != wanted) break;
      cursor += t.width;
      ++count;
    }
    return count;
  }

  // What repeatPrevious does to the cursor, through the runs this engine has measured:
  // the attempts at successive starts of one search meet the same run of a repeated
  // character again and again (a*b on a line of a's), and each would measure it to its
  // end once more, which makes a search quadratic in the line. A cursor inside a run
  // measured before goes to its end at once.
  void skipRun(const char*& cursor, uint32_t previous) {
    if (!cursor || (previous <= 0xFFFF && MbChar(static_cast<uint16_t>(previous)).isIgnorable()))
      return;
    const uint32_t wanted = fold(fold(previous));
    for (const Run& r : runs_) {
      if (r.from && r.wanted == wanted && r.from <= cursor && cursor <= r.end) {
        cursor = r.end;
        return;
      }
    }
    const char* const from = cursor;
    repeatPrevious(cursor, previous);
    runs_[nextRun_] = Run{from, cursor, wanted};
    nextRun_ = (nextRun_ + 1) % kRuns;
  }

  int classContains(uint32_t t, const char* k) const { return classContainsAs<Whole>(t, k); }

  // Whether a class's members (up to a zero byte) may hold a carried run read whole.
  static bool holdsRun(const char* members) { return Whole && std::strchr(members, '\x85'); }

  // WholeMembers: the class's members are read with carried runs whole; a class that
  // holds no run reads the same either way, and faster without.
  template <bool WholeMembers>
  int classContainsAs(uint32_t t, const char* k) const {
    if (!k || !*k) return 0;
    const uint32_t x = fold(t);
    int negated = 0;
    if (*k == '^') {
      negated = 1;
      ++k;
    }
    int inClass = 0;
    while (!inClass && *k) {
      const uint32_t first = fold(patternNextCharEscaped<WholeMembers>(k));
      if (*k == '-') {
        ++k;
        uint32_t lo = first, hi = fold(patternNextCharEscaped<WholeMembers>(k));
        if (lo > hi) std::swap(lo, hi);
        inClass = lo <= x && x <= hi;
      } else {
        inClass = first == x;
      }
    }
    return negated ^ inClass;
  }

  // The class's ']' is a zero byte while the class is tested.
  int matchClass(uint32_t t, char*& patternCursor) const {
    if (!patternCursor) return 0;
    if (*patternCursor == '[') ++patternCursor;
    char* close = findClassEnd(patternCursor);
    if (!close) return 0;
    *close = 0;
    const int r = classContains(t, patternCursor);
    *close = ']';
    patternCursor = close + 1;
    return r;
  }

  int matchElement(const char*& textCursor, char*& patternCursor) {
    if (!textCursor || !patternCursor) return 0;
    const Decoded t = decode<Whole>(textCursor);
    const uint32_t e = patternNextChar<Whole>(patternCursor);
    if (t.code == 0 && e != '#' && e != '*') return 0;
    uint32_t p = e;
    switch (e) {
      case '#': {
        char* const afterHash = patternCursor;
        if (!matchElement(textCursor, patternCursor)) patternCursor = afterHash;
        return 1;
      }
      case '*': {
        const uint32_t repeated = previous();
        if (repeated != NoChar) skipRun(textCursor, repeated);
        setPrevious(NoChar);
        return 1;
      }
      case '.': textCursor += t.width; return 1;
      case '[': {
        setPrevious(NoChar);
        const int r = matchClass(t.code, patternCursor);
        if (r) setPrevious(t.code);
        textCursor += t.width;
        return r;
      }
      case '\\':
        --patternCursor;
        p = patternNextCharEscaped<Whole>(patternCursor);
        break;
      default: break;
    }
    setPrevious(t.code);
    textCursor += t.width;
    return fold(t.code) == fold(p) ? 1 : 0;
  }

  void matchPatternAt(const char*& textCursor, char* part) {
    span_.startAt(textCursor);
    if (!textCursor || !part) return;
    char* pc = part;
    const char* zeroWidthStart = nullptr;
    if (*pc == '@') {
      zeroWidthStart = textCursor;
      ++pc;
    }
    if (*pc == '*') ++pc;
    while (*pc) {
      span_.found = matchElement(textCursor, pc);
      if (!span_.found) break;
      span_.end = textCursor;
    }
    if (zeroWidthStart) {
      textCursor = zeroWidthStart;
      if (span_.found) span_.end = span_.begin;
    }
  }

  void findPattern(const char*& textCursor, char* part) {
    if (!textCursor || !part) return;
    span_.startAt(textCursor);
    if (!*textCursor) {
      span_.found = *part == 0 ? 1 : 0;
      return;
    }
    if (!*part) return;
    const FirstElement first = firstElementOf(part);
    for (;;) {
      if (first.kind != FirstElement::kOther && !skipToCandidate(textCursor, first)) return;
      const char* start = textCursor;
      matchPatternAt(textCursor, part);
      if (span_.found) return;
      textCursor = start + decode<Whole>(start).width;
      if (!*textCursor) return;
    }
  }

  void findAllParts(const char*& textCursor, const char* pattern) {
    if (!state_.partListCleared) {
      state_.partList.clear();
      state_.partListCleared = true;
    }
    span_.startAt(textCursor);
    if (!textCursor || !pattern || !*pattern || !*textCursor) return;
    // Copy and split, or put back the split a pattern met before left.
    if (!state_.keptSplits.restore(pattern, state_.patternCopy, state_.partList)) {
      state_.keptSplits.splitAndKeep(pattern, state_.patternCopy, state_.partList);
    }
    char* const* parts = state_.partList.slots;
    if (!parts[0]) {
      textCursor += std::strlen(textCursor);
      return;
    }
    findPattern(textCursor, parts[0]);
    if (!span_.found) return;
    const char* const begin = span_.begin;
    for (int i = 1; i < TermList::kSlots && parts[i]; ++i) findPattern(textCursor, parts[i]);
    span_.begin = begin;
  }

 private:
  // The comparison form of a code: a carried run's stays as it is.
  uint32_t fold(uint32_t code) const {
    return Whole && code > 0xFFFF ? code : norm_(static_cast<uint16_t>(code));
  }

  // The character a '*' repeats, and setting it (NoChar for none).
  uint32_t previous() const {
    const uint16_t code = state_.previousChar.code;
    return Whole && code == kCarriedPrevious ? state_.previousCarried : code;
  }
  void setPrevious(uint32_t code) {
    if (Whole && code > 0xFFFF) {
      state_.previousChar = MbChar(kCarriedPrevious);
      state_.previousCarried = code;
    } else {
      state_.previousChar = MbChar(static_cast<uint16_t>(code));
    }
  }

  // The part's first element (after a leading '@' and '*'), when it is one whose failure
  // at a position can be told from the position's character alone.
  struct FirstElement {
    enum Kind { kOther, kLiteral, kClass, kNeverPasses } kind = kOther;
    uint32_t code = 0;           // kLiteral: the normalized code a character must have
    char* classText = nullptr;   // kClass: the members
    char* classClose = nullptr;  // kClass: the ']' after them
  };

  FirstElement firstElementOf(char* part) const {
    char* pc = part;
    if (*pc == '@') ++pc;
    if (*pc == '*') ++pc;
    char* const element = pc;
    FirstElement first;
    switch (const uint32_t e = patternNextChar<Whole>(pc)) {
      case 0:
      case '#':
      case '*':
      case '.': break;
      case '[':
        if (*pc == '[') ++pc;
        first.classClose = findClassEnd(pc);
        first.classText = pc;
        first.kind = first.classClose ? FirstElement::kClass : FirstElement::kNeverPasses;
        break;
      case '\\':
        pc = element;
        first.code = fold(patternNextCharEscaped<Whole>(pc));
        first.kind = FirstElement::kLiteral;
        break;
      default:
        first.code = fold(e);
        first.kind = FirstElement::kLiteral;
        break;
    }
    return first;
  }

  // Moves the cursor to the first position, from the cursor on, whose character passes
  // the part's first element. An attempt at a position passed over fails at that element,
  // which leaves an empty span at the position and in PreviousChar the character tried
  // (a literal) or NoChar (a class); the next attempt that runs overwrites both. Returns
  // false, with the state of the last attempt and the cursor at the end, when no
  // position is left.
  bool skipToCandidate(const char*& textCursor, const FirstElement& first) {
    // Read whole, a code of row 0x86 (which no CP932 character has) may stand inside a
    // carried run, where the search by first bytes would see it.
    if (first.kind == FirstElement::kLiteral && norm_.isIdentity() && charStartsHold() &&
        !(Whole && first.code >> 8 == 0x86)) {
      return seekIdenticalCode(textCursor, first.code);
    }
    bool found;
    if (first.kind == FirstElement::kLiteral && !(Whole && mayMatchInRuns(first.code))) {
      // The three characters of a run have codes of rows 0x85 and 0x86, which no fold
      // gives to another code: a literal of a CP932 code of another row passes over them
      // one by one.
      found = seek<false>(textCursor, [&](uint32_t c) { return fold(c) == first.code; });
    } else if (first.kind == FirstElement::kLiteral) {
      found = seek<Whole>(textCursor, [&](uint32_t c) { return fold(c) == first.code; });
    } else if (first.kind == FirstElement::kClass) {
      *first.classClose = 0;
      if (!holdsRun(first.classText)) {
        found = seek<Whole>(textCursor, [&](uint32_t c) {
          return classContainsAs<false>(c, first.classText) != 0;
        });
      } else {
        found = seek<Whole>(textCursor,
                            [&](uint32_t c) { return classContains(c, first.classText) != 0; });
      }
      *first.classClose = ']';
    } else {
      found = seek<Whole>(textCursor, [](uint32_t) { return false; });
    }
    if (!found && first.kind != FirstElement::kLiteral) setPrevious(NoChar);
    return found;
  }

  // Moves the cursor to the first character that passes; when none does, to the end,
  // with the state a failed literal attempt at the last character leaves.
  // StepWhole: the characters are stepped over as the engine reads them, or (where the
  // test cannot pass inside a run) as CP932 characters.
  template <bool StepWhole, typename Passes>
  bool seek(const char*& textCursor, Passes passes) {
    const char* p = textCursor;
    const char* lastTried = p;
    uint32_t lastCode = 0;
    while (*p) {
      const Decoded t = decode<StepWhole>(p);
      if (passes(t.code)) {
        textCursor = p;
        return true;
      }
      lastTried = p;
      lastCode = t.code;
      p += t.width;
    }
    if (Whole && !StepWhole && *lastTried) {
      const auto* start = reinterpret_cast<const unsigned char*>(textCursor);
      lastTried = reinterpret_cast<const char*>(
          lastCharStart(start, reinterpret_cast<const unsigned char*>(lastTried)));
      lastCode = decode<Whole>(lastTried).code;
    }
    textCursor = p;
    failedAt(lastTried, lastCode);
    return false;
  }

  // Whether a character of this code may begin or lie inside a run: a run's own, or a
  // code of its rows.
  static bool mayMatchInRuns(uint32_t code) {
    return code > 0xFFFF || code >> 8 == 0x85 || code >> 8 == 0x86;
  }

  // The literal search under a table that changes no code: the candidates are the
  // character starts at which the code's first byte occurs.
  bool seekIdenticalCode(const char*& textCursor, uint32_t code) {
    const auto* p = reinterpret_cast<const unsigned char*>(textCursor);
    const unsigned char* const end = reinterpret_cast<const unsigned char*>(textEnd(textCursor));
    const unsigned char firstByte = static_cast<unsigned char>(code > 0xFFFF ? 0x85
                                                               : code > 0xFF ? code >> 8
                                                                             : code);
    CharStarts starts(p);
    for (const unsigned char* q = p;
         (q = static_cast<const unsigned char*>(std::memchr(q, firstByte, end - q))); ++q) {
      const char* candidate = reinterpret_cast<const char*>(q);
      if (starts.startsChar(q) && decode<Whole>(candidate).code == code) {
        textCursor = candidate;
        return true;
      }
    }
    const char* last =
        reinterpret_cast<const char*>(lastCharStart(p, starts.startOfCharAt(end - 1)));
    failedAt(last, decode<Whole>(last).code);
    textCursor = reinterpret_cast<const char*>(end);
    return false;
  }

  // The text's terminator, found once for all the attempts of a search: each attempt
  // asking for it again would cost a pass over the rest of the line.
  const char* textEnd(const char* textCursor) {
    if (!end_ || textCursor > end_) end_ = textCursor + std::strlen(textCursor);
    return end_;
  }

  // The start of the text's last character, given the start of its last CP932 character
  // (which ends a carried run when its run begins at a character start four bytes back).
  static const unsigned char* lastCharStart(const unsigned char* text, const unsigned char* last) {
    if (!Whole || last - text < 4 || *last != 0x86) return last;
    const unsigned char* run = last - 4;
    if (carriedValueAt(run) == kNotCarried || !CharStarts(text).startsChar(run)) return last;
    return run;
  }

  // The state a failed attempt at the text's last character leaves.
  void failedAt(const char* lastTried, uint32_t previous) {
    setPrevious(previous);
    span_.startAt(lastTried);
  }

  // Runs of one character that '*' went over: from..end, each character folding to
  // wanted, end the first that does not (or the terminator). The last kRuns measured.
  struct Run {
    const char* from = nullptr;
    const char* end = nullptr;
    uint32_t wanted = 0;
  };
  static constexpr int kRuns = 8;

  PatternState& state_;
  MatchSpan& span_;
  const Normalizer& norm_;
  Run runs_[kRuns];
  int nextRun_ = 0;
  const char* end_ = nullptr;  // the terminator of the text searched, once found
};

}  // namespace

// Runs f on the engine of the matcher's reading of carried runs.
template <typename F>
auto TextMatcher::withEngine(MatchSpan& span, F f) const {
  if (wholeCarried_) return f(PatternEngine<true>(pattern_, span, normalizer_));
  return f(PatternEngine<false>(pattern_, span, normalizer_));
}

MbChar TextMatcher::nextChar(const char*& cursor) const { return MbChar(patternNext(cursor)); }

MbChar TextMatcher::nextChar(char*& cursor) const { return MbChar(patternNext(cursor)); }

MbChar TextMatcher::nextCharEscaped(const char*& cursor) const {
  return MbChar(patternNextEscaped(cursor));
}

MbChar TextMatcher::nextCharEscaped(char*& cursor) const {
  return MbChar(patternNextEscaped(cursor));
}

int TextMatcher::repeatPrevious(const char*& cursor, MbChar previous) const {
  MatchSpan unused;
  return withEngine(unused,
                    [&](auto engine) { return engine.repeatPrevious(cursor, previous.code); });
}

int TextMatcher::classContains(MbChar t, const char* classText) const {
  MatchSpan unused;
  return withEngine(unused, [&](auto engine) { return engine.classContains(t.code, classText); });
}

char* TextMatcher::findClassEnd(char* q) const { return vorlex::findClassEnd(q); }

int TextMatcher::matchClass(MbChar t, char*& patternCursor) const {
  MatchSpan unused;
  return withEngine(unused, [&](auto engine) { return engine.matchClass(t.code, patternCursor); });
}

int TextMatcher::matchElement(const char*& textCursor, char*& patternCursor) {
  return withEngine(span,
                    [&](auto engine) { return engine.matchElement(textCursor, patternCursor); });
}

MatchSpan TextMatcher::matchPatternAt(const char*& textCursor, char* part) {
  withEngine(span, [&](auto engine) { engine.matchPatternAt(textCursor, part); });
  return span;
}

MatchSpan TextMatcher::findPattern(const char*& textCursor, char* part) {
  withEngine(span, [&](auto engine) { engine.findPattern(textCursor, part); });
  return span;
}

MatchSpan TextMatcher::findAllParts(const char*& textCursor, const char* pattern) {
  withEngine(span, [&](auto engine) { engine.findAllParts(textCursor, pattern); });
  return span;
}

}  // namespace vorlex
