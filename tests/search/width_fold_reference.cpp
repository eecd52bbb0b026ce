// The reference fold, written out plainly: the composed katakana listed one by one, the
// other half-width and ASCII characters through _mbbtombc; the searches line by line.
#include "search/width_fold_reference.h"

#include <algorithm>

#include "chars/codepage.h"
#include "chars/normalize.h"
#include "match/text_matcher.h"
#include "text/termlist.h"
#include "text/textbuf.h"

namespace vorlex::test {

namespace {

// Folds text to full-width codes and searches it the slow way, giving the hits a composing search
// should report. The words are split into terms once, then the dialect picks the literal or the
// pattern search; both read the input through readLines and fold each line with referenceFold.
// Every folded character keeps the byte range it came from, so hits are given in offsets of the
// unfolded line. The literal search compares codes, while the pattern search spells the codes out
// as bytes for a TextMatcher. The caller's PatternState is used by the pattern search alone and
// carries over from line to line and call to call.
struct Composed {
  unsigned char kana, mark;
  uint16_t code;
};

// ｳﾞ, ｶﾞ-ﾄﾞ, ﾊﾞ-ﾎﾞ and ﾊﾟ-ﾎﾟ: every voiced and semi-voiced katakana code page 932 has.
const Composed kComposed[] = {
    {0xB3, 0xDE, 0x8394}, {0xB6, 0xDE, 0x834B}, {0xB7, 0xDE, 0x834D}, {0xB8, 0xDE, 0x834F},
    {0xB9, 0xDE, 0x8351}, {0xBA, 0xDE, 0x8353}, {0xBB, 0xDE, 0x8355}, {0xBC, 0xDE, 0x8357},
    {0xBD, 0xDE, 0x8359}, {0xBE, 0xDE, 0x835B}, {0xBF, 0xDE, 0x835D}, {0xC0, 0xDE, 0x835F},
    {0xC1, 0xDE, 0x8361}, {0xC2, 0xDE, 0x8364}, {0xC3, 0xDE, 0x8366}, {0xC4, 0xDE, 0x8368},
    {0xCA, 0xDE, 0x836F}, {0xCB, 0xDE, 0x8372}, {0xCC, 0xDE, 0x8375}, {0xCD, 0xDE, 0x8378},
    {0xCE, 0xDE, 0x837B}, {0xCA, 0xDF, 0x8370}, {0xCB, 0xDF, 0x8373}, {0xCC, 0xDF, 0x8376},
    {0xCD, 0xDF, 0x8379}, {0xCE, 0xDF, 0x837C},
};

// Returns 0 when the pair has no composed form, which callers can test as false because no code in
// the table is 0. For example 0xB6 with 0xDE gives 0x834B, but 0xB6 with 0xDF gives 0.
uint16_t composed(unsigned char kana, unsigned char mark) {
  for (const Composed& c : kComposed) {
    if (c.kana == kana && c.mark == mark) return c.code;
  }
  return 0;
}

// A lead byte at the end of the string, or before a byte that cannot be a trail byte, counts as
// one byte, so a step of this width never goes past the end.
std::size_t charWidthAt(const std::string& s, std::size_t i) {
  const auto b = static_cast<unsigned char>(s[i]);
  return i + 1 < s.size() && _ismbblead(b) && _ismbbtrail(static_cast<unsigned char>(s[i + 1])) ? 2
                                                                                                : 1;
}

// A folded text in the bytes a matcher reads. A byte that stands alone and could pair
// with the full-width form after it is written with a half-width katakana byte, which
// never stands for itself in a folded text, keeping the order of the codes.
std::string spelt(const std::vector<ReferenceChar>& chars, std::vector<std::size_t>* origin) {
  std::string out;
  if (origin) origin->clear();
  for (const ReferenceChar& c : chars) {
    unsigned b = c.code;
    // The two shifts fill neighbouring ranges: 0x80-0xA0 becomes 0xA1-0xC1 and 0xE0-0xFC becomes
    // 0xC2-0xDE, so different bytes stay different and in order. A result of the first shift lies
    // below 0xE0, so the second leaves it alone, and two-byte codes are above both ranges.
    if (b >= 0x80 && b <= 0xA0) b += 0x21;
    if (b >= 0xE0 && b <= 0xFC) b -= 0x1E;
    if (b > 0xFF) out += static_cast<char>(b >> 8);
    out += static_cast<char>(b & 0xFF);
    // Each byte just written, one or two, gets the source offset where its character begins.
    if (origin) origin->resize(out.size(), c.begin);
  }
  // One entry more than there are bytes, so that a match ending at the end of the text can be
  // mapped too. A composed pair followed by 'A' is 3 source bytes and 4 folded ones, with origins
  // 0, 0, 2, 2, 3.
  if (origin) origin->push_back(chars.empty() ? 0 : chars.back().end);
  return out;
}

// The first folded character of s from i, spelt; i moves past what it took.
void foldOne(const std::string& s, std::size_t& i, std::string& out) {
  // Needs a nonzero byte at i, since otherwise the fold is empty and there is no first character.
  // The fold starts at i, so the end of its first character is also the number of bytes taken: 2
  // for a kana with its mark.
  const std::vector<ReferenceChar> chars = referenceFold(s.substr(i));
  out += spelt({chars[0]}, nullptr);
  i += chars[0].end;
}

// An escape's character (i just after the '\', not at the end).
void foldEscape(const std::string& s, std::size_t& i, std::string& out) {
  if (s[i] == 'r' || s[i] == 't') {
    out += s[i] == 'r' ? '\r' : '\t';
    ++i;
  } else {
    // An escaped operator such as '*' becomes its full-width form here, and so no longer acts as
    // an operator in the folded pattern.
    foldOne(s, i, out);
  }
}

// Where the class whose members begin at i ends: its first ']' that no '\' escapes.
std::size_t classEnd(const std::string& s, std::size_t i) {
  while (i < s.size()) {
    if (s[i] == ']') return i;
    // Steps over the '\' so that the character after it is skipped whole below, even if it is ']'.
    // In "a\]b]" the result is 4. Double-byte characters are skipped whole as well, so a trail
    // byte equal to ']' does not end the class.
    if (s[i] == '\\' && i + 1 < s.size()) ++i;
    i += charWidthAt(s, i);
  }
  return std::string::npos;
}

void foldMember(const std::string& k, std::size_t& i, std::string& out) {
  if (k[i] == '\\' && i + 1 < k.size()) {
    ++i;
    foldEscape(k, i, out);
  } else {
    foldOne(k, i, out);
  }
}

std::string foldedPart(const std::string& part) {
  std::string out;
  std::size_t i = 0;
  // Only a leading '@' is kept as it is; a later one goes through foldOne like ordinary text.
  if (i < part.size() && part[i] == '@') out += part[i++];
  if (i < part.size() && part[i] == '*') out += part[i++];
  while (i < part.size()) {
    const char c = part[i];
    // Operators stay in ASCII while literal ASCII is widened, which keeps the two apart in the
    // folded pattern.
    if (c == '#' || c == '*' || c == '.') {
      out += c;
      ++i;
    } else if (c == '[') {
      ++i;
      // A doubled opening bracket counts as one.
      if (i < part.size() && part[i] == '[') ++i;
      const std::size_t close = classEnd(part, i);
      out += '[';
      // Without a closing bracket the members are dropped and the part ends in a bare '['.
      if (close == std::string::npos) return out;
      const std::string members = part.substr(i, close - i);
      std::size_t k = 0;
      // '^' is kept only as the first member; further on it is folded like other characters.
      if (k < members.size() && members[k] == '^') out += members[k++];
      while (k < members.size()) {
        foldMember(members, k, out);
        // A '-' after a member stays in ASCII and the member after it is folded on its own, so
        // "a-c" becomes wide a, '-', wide c. A '-' in first place is read as a member and widened.
        if (k < members.size() && members[k] == '-') {
          out += members[k++];
          if (k < members.size()) foldMember(members, k, out);
        }
      }
      out += ']';
      i = close + 1;
    } else if (c == '\\') {
      // A '\' with nothing after it is kept unfolded.
      if (++i == part.size()) return out + '\\';
      foldEscape(part, i, out);
    } else {
      foldOne(part, i, out);
    }
  }
  return out;
}

struct Line {
  uint64_t number;
  std::string text;
};

// The lines of input, or its pieces: a piece ends at a line feed or after 4095 bytes (a
// piece that ends there leaves its line feed, which then ends an empty piece).
std::vector<Line> readLines(const std::string& input, LineLimit limit) {
  const std::size_t most = limit == LineLimit::Pieces ? 4095 : std::string::npos;
  std::vector<Line> lines;
  std::size_t pos = 0;
  // Input that ends in a line feed gives no extra empty line: "a\n" is one line and "a\n\n" is
  // two.
  while (pos < input.size()) {
    std::string text;
    while (text.size() < most && pos < input.size()) {
      const char c = input[pos++];
      if (c == '\n') break;
      text += c;
    }
    lines.push_back({lines.size() + 1, text});
  }
  return lines;
}

// Gives exactly one code for each character, so index k means the same character in codes and in
// chars. The literal search relies on this to get from a match back to its bytes.
std::vector<uint16_t> normalizedCodes(const std::vector<ReferenceChar>& chars, int32_t flags) {
  std::vector<uint16_t> codes;
  for (const ReferenceChar& c : chars) codes.push_back(normalizeCode(c.code, perCodeFlags(flags)));
  return codes;
}

// The terms of words, split and trimmed as every search splits them, and not folded.
std::vector<std::string> termsOf(const std::string& words) {
  TextBuf text(words.c_str());
  TermList list;
  list.clear();
  std::vector<std::string> terms;
  if (!text.hasBlock()) return terms;
  list.splitLines(text.text, Normalizer::forFlags(0));
  // The terms are copied out because the list and the text block are local to this function.
  for (int i = 0; i < TermList::kSlots && list.slots[i]; ++i) terms.push_back(list.slots[i]);
  return terms;
}

bool codesAt(const std::vector<uint16_t>& text, std::size_t k, const std::vector<uint16_t>& term) {
  // An empty term never matches. Without that rule the Matches loop would move on by zero codes
  // and never end.
  if (term.empty() || k + term.size() > text.size()) return false;
  for (std::size_t j = 0; j < term.size(); ++j) {
    if (text[k + j] != term[j]) return false;
  }
  return true;
}

std::vector<Seen> literalSearch(const std::string& input, const std::vector<std::string>& words,
                                const SearchSettings& settings) {
  std::vector<std::vector<uint16_t>> terms;
  for (const std::string& w : words)
    terms.push_back(normalizedCodes(referenceFold(w), settings.compareFlags));
  std::vector<Seen> hits;
  for (const Line& line : readLines(input, settings.lineLimit)) {
    const std::vector<ReferenceChar> chars = referenceFold(line.text);
    const std::vector<uint16_t> codes = normalizedCodes(chars, settings.compareFlags);
    auto hit = [&](std::size_t k, std::size_t n, int term) {
      // The length runs from the first character's begin to the last one's end in source bytes, so
      // a single composed code can give a length of 2.
      hits.push_back({line.number, chars[k].begin, chars[k + n - 1].end - chars[k].begin, term});
    };
    if (settings.form == HitForm::Lines) {
      bool found = false;
      // In the Lines form the order of the terms decides, not the position: for the line "ab" and
      // the terms "b", "a" the hit is "b" at offset 1.
      for (std::size_t i = 0; !found && i < terms.size(); ++i) {
        for (std::size_t k = 0; !found && k < codes.size(); ++k) {
          if (codesAt(codes, k, terms[i])) {
            hit(k, terms[i].size(), static_cast<int>(i));
            found = true;
          }
        }
      }
      continue;
    }
    for (std::size_t from = 0; from < codes.size();) {
      int best = -1;
      std::size_t bestAt = 0;
      for (std::size_t i = 0; i < terms.size(); ++i) {
        for (std::size_t k = from; k < codes.size(); ++k) {
          if (!codesAt(codes, k, terms[i])) continue;
          // The leftmost start wins, then the term with more codes. The comparison is strict, so
          // of two equal terms the earlier one stays.
          if (best < 0 || k < bestAt || (k == bestAt && terms[i].size() > terms[best].size())) {
            best = static_cast<int>(i);
            bestAt = k;
          }
          // Only a term's first occurrence from here on can be the leftmost, so the rest need not
          // be tried.
          break;
        }
      }
      if (best < 0) break;
      hit(bestAt, terms[best].size(), best);
      // Goes on after the whole match, so hits do not overlap.
      from = bestAt + terms[best].size();
    }
  }
  return hits;
}

std::vector<Seen> patternSearch(const std::string& input, const std::vector<std::string>& words,
                                const SearchSettings& settings, PatternState& state) {
  std::vector<std::string> terms;
  for (const std::string& w : words) terms.push_back(referenceFoldPattern(w));
  const bool each = settings.form == HitForm::Matches;
  TextMatcher matcher(state, Normalizer::forFlags(perCodeFlags(settings.compareFlags)));
  matcher.span.clear();
  std::vector<Seen> hits;
  for (const Line& line : readLines(input, settings.lineLimit)) {
    std::vector<std::size_t> origin;
    const std::string folded = spelt(referenceFold(line.text), &origin);
    // The matcher's span points into folded, so the offsets have to be worked out before this
    // line's string goes away.
    const char* start = folded.c_str();
    auto hit = [&](int term) {
      const auto b = static_cast<std::size_t>(matcher.span.begin - start);
      const auto e = static_cast<std::size_t>(matcher.span.end - start);
      hits.push_back({line.number, origin[b], origin[e] - origin[b], term});
    };
    for (std::size_t i = 0; i < terms.size(); ++i) {
      const std::string& term = terms[i];
      if (!term.empty()) {
        const char* cursor = start;
        if (term[0] == '^') {
          matcher.findAllParts(cursor, term.c_str() + 1);
          // The term is searched without its '^', so a match may begin anywhere; it counts only at
          // the start of the line. Otherwise found is reset, or the test after the term would end
          // the line as if there had been a hit.
          if (matcher.span.found && matcher.span.begin == start) {
            hit(static_cast<int>(i));
          } else {
            matcher.span.found = 0;
          }
        } else {
          while (*cursor) {
            // Nothing in this loop moves cursor, so it depends on findAllParts to carry it past
            // the match.
            if (!matcher.findAllParts(cursor, term.c_str()).found) break;
            hit(static_cast<int>(i));
            // An empty match ends the term, as it could be found again at the same place. The
            // Lines form needs only one hit.
            if (matcher.span.begin == matcher.span.end || !each) break;
          }
        }
      }
      if (matcher.span.found && !each) break;
    }
  }
  return hits;
}

}  // namespace

std::vector<ReferenceChar> referenceFold(const std::string& text) {
  const std::size_t n = std::min(text.find('\0'), text.size());
  std::vector<ReferenceChar> chars;
  for (std::size_t i = 0; i < n;) {
    const auto b = static_cast<unsigned char>(text[i]);
    // Past the end this is 0, which is neither a trail byte nor a mark, so the last byte is read
    // on its own.
    const auto next = static_cast<unsigned char>(i + 1 < n ? text[i + 1] : 0);
    // Double-byte characters come first, so that a trail byte is not taken for a kana: 0x83 0xB6
    // 0xDE is one pair and a lone mark, not a stray byte and a composed kana.
    if (_ismbblead(b) && _ismbbtrail(next)) {
      chars.push_back({static_cast<uint16_t>(b << 8 | next), i, i + 2});
      i += 2;
    } else if (const uint16_t c = composed(b, next)) {
      chars.push_back({c, i, i + 2});
      i += 2;
    } else {
      // Printable ASCII and half-width katakana are widened, so 'A' becomes 0x8260. Control
      // characters and lone lead bytes keep their own value.
      const bool widens = (b >= 0x20 && b <= 0x7E) || (b >= 0xA1 && b <= 0xDF);
      chars.push_back({static_cast<uint16_t>(widens ? _mbbtombc(b) : b), i, i + 1});
      ++i;
    }
  }
  return chars;
}

std::string referenceFoldPattern(const std::string& term) {
  std::string out, rest = term;
  // '^' is set aside so that it is not folded, and it is not counted in the length limit below.
  if (!rest.empty() && rest[0] == '^') {
    out = "^";
    rest.erase(0, 1);
  }
  if (rest.empty()) return out;
  markSeparators(rest.data(), '&');
  std::string body;
  bool anyPart = false;
  std::size_t from = 0;
  while (from <= rest.size()) {
    const std::size_t to = std::min(rest.find(static_cast<char>(SeparatorMark), from), rest.size());
    // Empty parts are left out together with their separators, so "a&&b" folds like "a&b".
    if (to > from) {
      if (anyPart) body += static_cast<char>(SeparatorMark);
      body += foldedPart(rest.substr(from, to - from));
      anyPart = true;
    }
    from = to + 1;
  }
  // A term made only of separators becomes a single mark rather than an empty pattern.
  if (!anyPart) body = std::string(1, static_cast<char>(SeparatorMark));
  // At most 255 bytes, ending at a character's end.
  std::size_t keep = 0;
  // A two-byte character starting at offset 254 would end at 256, so it is dropped whole and 254
  // bytes are kept.
  while (keep < body.size() && keep + charWidthAt(body, keep) <= 255)
    keep += charWidthAt(body, keep);
  return out + body.substr(0, keep);
}

std::vector<Seen> referenceComposingSearch(const std::string& input, const std::string& words,
                                           const SearchSettings& settings, PatternState& state) {
  const std::vector<std::string> terms = termsOf(words);
  return settings.dialect == Dialect::Pattern ? patternSearch(input, terms, settings, state)
                                              : literalSearch(input, terms, settings);
}

}  // namespace vorlex::test
