// A slow reference implementation of the line search for the property tests: the input
// is read one byte at a time into a line buffer of its own, every line is tried term by
// term with a plain TextMatcher, hits are written in the search's byte formats. Nothing
// is prepared ahead and no line is passed over.
#pragma once

#include <cstdint>
#include <string>

#include "match/pattern_state.h"
#include "text/termlist.h"

namespace vorlex::test {

struct ReferenceRun {
  std::string output;
  int32_t count = 0;  // matching lines (literal dialect)
  int32_t lines = 0;  // lines read
};

// Literal and pattern dialect over input; outputLimit makes the output behave as the
// result buffer's memory stream (cut and failed when full). The pattern dialect works on
// state, which carries over between runs as the process-wide state does.
ReferenceRun referenceLiteral(const std::string& input, const TermList& terms,
                              std::size_t outputLimit = SIZE_MAX);
ReferenceRun referencePattern(const std::string& input, const TermList& terms, PatternState& state,
                              std::size_t outputLimit = SIZE_MAX);

}  // namespace vorlex::test
