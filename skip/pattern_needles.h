// What a pattern term tells the line search about the lines it can pass over: the
// needles of its first part's leading literal characters, and whether its results can
// depend on the lines before (a '*' that repeats a character left by earlier matching).
#pragma once

#include "skip/needle_plan.h"

namespace vorlex {

// Adds the needles of one term of the pattern dialect ('^' and all) to plan. False when
// lines cannot be passed over for this term: its first part does not begin with a
// literal character or escape, a '*' in it may repeat a character that earlier lines
// left, or its needles would be too many. A term that can never do anything on a line
// (empty, only '^', only separators, a first part without elements) adds nothing.
bool addPatternTermNeedles(const char* term, NeedlePlan& plan, const Normalizer& normalizer,
                           uint64_t owners);

}  // namespace vorlex
