// Folding a pattern part by part and element by element: the parts are found as the
// matcher finds them (markSeparators), the classes end where the matcher ends them
// (findClassEnd), and the folded parts are joined by the separator mark itself, which
// the matcher's split takes wherever it stands.
#include "match/pattern_fold.h"

#include "chars/mbchar.h"
#include "match/pattern_state.h"
#include "match/pattern_syntax.h"
#include "text/termlist.h"
#include "text/width_fold.h"

namespace vorlex {

namespace {

constexpr std::size_t kBodyLimit = PatternState::kCopySize - 1;

void appendCode(std::string& out, uint16_t code) {
  char bytes[2];
  out.append(bytes, static_cast<std::size_t>(writeFolded(bytes, code) - bytes));
}

// The character at q (not at the terminator), folded; q moves past it.
void foldLiteral(const char*& q, std::string& out) {
  const FoldedChar c = foldedCharAt(reinterpret_cast<const unsigned char*>(q));
  q += c.width;
  appendCode(out, c.code);
}

// What a '\' at q - 1 escapes (q not at the terminator): CR, TAB or the character.
void foldEscaped(const char*& q, std::string& out) {
  if (*q == 'r' || *q == 't') {
    out += *q++ == 'r' ? '\r' : '\t';
    return;
  }
  foldLiteral(q, out);
}

// A class member or range end: a character, or a '\' and what it escapes.
void foldMember(const char*& k, std::string& out) {
  if (*k == '\\' && k[1]) {
    ++k;
    foldEscaped(k, out);
    return;
  }
  foldLiteral(k, out);
}

// The members of a class (the text between its brackets), read as classContains does.
void foldClass(const char* k, std::string& out) {
  if (*k == '^') out += *k++;
  while (*k) {
    foldMember(k, out);
    if (*k == '-') {
      out += *k++;
      if (*k) foldMember(k, out);
    }
  }
}

void foldPart(const char* q, std::string& out) {
  if (*q == '@') out += *q++;
  if (*q == '*') out += *q++;
  while (*q) {
    switch (*q) {
      case '#':
      case '*':
      case '.': out += *q++; break;
      case '[': {
        ++q;
        if (*q == '[') ++q;
        const char* close = findClassEnd(q);
        out += '[';
        // A class that no ']' closes never matches; nothing after it is reached.
        if (!close) return;
        foldClass(std::string(q, close).c_str(), out);
        out += ']';
        q = close + 1;
        break;
      }
      case '\\':
        // A '\' that ends the part escapes nothing and stays.
        if (!*++q) {
          out += '\\';
          return;
        }
        foldEscaped(q, out);
        break;
      default: foldLiteral(q, out); break;
    }
  }
}

// The longest start of text, at most limit bytes, that ends at a character's end.
std::size_t wholeCharacters(const std::string& text, std::size_t limit) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.c_str());
  std::size_t end = 0;
  while (end < text.size()) {
    int width;
    decodeAt(p + end, &width);
    if (end + static_cast<std::size_t>(width) > limit) break;
    end += static_cast<std::size_t>(width);
  }
  return end;
}

}  // namespace

std::string foldPattern(const char* term) {
  std::string out;
  if (!term) return out;
  if (*term == '^') out += *term++;
  if (!*term) return out;
  std::string marked(term);
  markSeparators(marked.data(), '&');
  std::string body;
  bool first = true;
  for (std::size_t from = 0; from < marked.size();) {
    std::size_t to = marked.find(static_cast<char>(SeparatorMark), from);
    if (to == std::string::npos) to = marked.size();
    if (to > from) {
      if (!first) body += static_cast<char>(SeparatorMark);
      foldPart(marked.substr(from, to - from).c_str(), body);
      first = false;
    }
    from = to + 1;
  }
  // Only separators: a pattern without parts, as the term was.
  if (first) body += static_cast<char>(SeparatorMark);
  body.resize(wholeCharacters(body, kBodyLimit));
  return out + body;
}

}  // namespace vorlex
