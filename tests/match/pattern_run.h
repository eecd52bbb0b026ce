// Test helpers for the pattern dialect: run one pattern over one text and report the
// outcome as byte offsets, and hold CompareFlags for the length of a test.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "match/text_matcher.h"
#include "support/test_modes.h"

namespace vorlex::test {

struct PatternOutcome {
  int found = 0;
  long begin = -1;  // offsets into the text; -1 when the span points elsewhere
  long end = -1;
  long cursor = -1;

  bool operator==(const PatternOutcome& o) const {
    return found == o.found && begin == o.begin && end == o.end && cursor == o.cursor;
  }
};

inline std::ostream& operator<<(std::ostream& out, const PatternOutcome& o) {
  return out << "{found " << o.found << ", begin " << o.begin << ", end " << o.end << ", cursor "
             << o.cursor << "}";
}

inline long offsetIn(const std::string& text, const char* p) {
  if (!p || p < text.c_str() || p > text.c_str() + text.size()) return -1;
  return static_cast<long>(p - text.c_str());
}

// findAllParts from the start of text, through a matcher on state.
inline PatternOutcome runPattern(PatternState& state, const std::string& pattern,
                                 const std::string& text) {
  TextMatcher matcher(state, vorlex::testing::testNormalizer());
  const char* cursor = text.c_str();
  const MatchSpan span = matcher.findAllParts(cursor, pattern.c_str());
  return {span.found, offsetIn(text, span.begin), offsetIn(text, span.end), offsetIn(text, cursor)};
}

// Sets the tests' CompareFlags and puts the old value back at the end of the scope.
using ScopedCompareFlags = vorlex::testing::CompareFlagsScope;

}  // namespace vorlex::test
