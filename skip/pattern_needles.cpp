// Reading a pattern term the way the pattern matcher will: the same cut at 255 bytes,
// the same split into parts, the same element reader (match/pattern_syntax.h).
#include "skip/pattern_needles.h"

#include <cstring>
#include <vector>

#include "chars/mbchar.h"
#include "match/pattern_state.h"
#include "match/pattern_syntax.h"
#include "text/termlist.h"

namespace vorlex {

namespace {

// Whether every '*' the part can reach repeats a character set within the same attempt
// (by a literal, escape or class element before it) or nothing (after another '*').
bool independentOfEarlierLines(const char* part) {
  bool known = false;
  uint16_t code;
  for (const char* q = patternElementsOf(part);;) {
    switch (nextPatternElement(q, &code)) {
      case PatternElement::End:
      case PatternElement::BrokenClass:  // nothing after it is ever reached
        return true;
      case PatternElement::Star:
        if (!known) return false;
        break;
      case PatternElement::Class:
      case PatternElement::Literal: known = true; break;
      case PatternElement::Hash:
      case PatternElement::Dot: break;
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
  for (const char* q = patternElementsOf(parts[0]);
       nextPatternElement(q, &code) == PatternElement::Literal;) {
    run.push_back(normalizer(code));
  }
  if (run.empty())
    return *patternElementsOf(parts[0]) == 0;  // a part without elements never matches
  return plan.addTerm(run.data(), run.size(), owners);
}

}  // namespace vorlex
