// Reading a pattern term the way the pattern matcher will: the same cut at 255 bytes,
// the same split into parts, the same element steps.
#include "skip/pattern_needles.h"

#include <cstring>
#include <vector>

#include "chars/mbchar.h"
#include "match/pattern_state.h"
#include "text/termlist.h"

namespace vorlex {

namespace {

enum class Element { End, Hash, Star, Dot, Class, BrokenClass, Literal };

// One step of the element reader; code receives a literal's or escape's character.
Element nextElement(const char*& q, uint16_t* code) {
  int width;
  const uint16_t e = decodeAt(reinterpret_cast<const unsigned char*>(q), &width);
  if (e == 0) return Element::End;
  q += width;
  switch (e) {
    case '#':
      return Element::Hash;
    case '*':
      return Element::Star;
    case '.':
      return Element::Dot;
    case '[': {
      if (*q == '[') ++q;
      // The class ends at the first ']' that no backslash escapes.
      while (*q) {
        const bool escaped = *q == '\\';
        uint16_t c = decodeAt(reinterpret_cast<const unsigned char*>(q), &width);
        q += width;
        if (c == '\\' && *q) {
          c = decodeAt(reinterpret_cast<const unsigned char*>(q), &width);
          q += width;
        } else if (c == '\\') {
          c = 0;
        }
        if (c == ']' && !escaped) return Element::Class;
      }
      return Element::BrokenClass;
    }
    case '\\': {
      uint16_t c = 0;
      if (*q) {
        c = decodeAt(reinterpret_cast<const unsigned char*>(q), &width);
        q += width;
      }
      if (c == 'r') c = 0x0D;
      else if (c == 't') c = 0x09;
      *code = c;
      return Element::Literal;
    }
    default:
      *code = e;
      return Element::Literal;
  }
}

const char* elementsOf(const char* part) {
  if (*part == '@') ++part;
  if (*part == '*') ++part;
  return part;
}

// Whether every '*' the part can reach repeats a character set within the same attempt
// (by a literal, escape or class element before it) or nothing (after another '*').
bool independentOfEarlierLines(const char* part) {
  bool known = false;
  uint16_t code;
  for (const char* q = elementsOf(part);;) {
    switch (nextElement(q, &code)) {
      case Element::End:
      case Element::BrokenClass:  // nothing after it is ever reached
        return true;
      case Element::Star:
        if (!known) return false;
        break;
      case Element::Class:
      case Element::Literal:
        known = true;
        break;
      case Element::Hash:
      case Element::Dot:
        break;
    }
  }
}

}  // namespace

bool addPatternTermNeedles(const char* term, NeedlePlan& plan, const Normalizer& normalizer,
                           uint64_t owners) {
  if (!term || !*term) return true;
  const char* pattern = term[0] == '^' ? term + 1 : term;
  if (!*pattern) return true;
  char copy[PatternState::kCopySize] = {};
  std::strncpy(copy, pattern, PatternState::kCopySize - 1);
  markSeparators(copy, '&');
  const char separators[] = {static_cast<char>(SeparatorMark), 0};
  char* saved = nullptr;
  std::vector<const char*> parts;
  for (char* part = mbstokWith(copy, separators, &saved);
       part && parts.size() < static_cast<std::size_t>(TermList::kSlots);
       part = mbstokWith(nullptr, separators, &saved)) {
    parts.push_back(part);
  }
  if (parts.empty()) return true;
  for (const char* part : parts) {
    if (!independentOfEarlierLines(part)) return false;
  }
  std::vector<uint16_t> run;
  uint16_t code;
  for (const char* q = elementsOf(parts[0]); nextElement(q, &code) == Element::Literal;) {
    run.push_back(normalizer(code));
  }
  if (run.empty()) return *elementsOf(parts[0]) == 0;  // a part without elements never matches
  return plan.addTerm(run.data(), run.size(), owners);
}

}  // namespace vorlex
