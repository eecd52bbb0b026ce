// Construction of TextMatcher: each matcher has its own cleared span and works on a
// pattern state, the process-wide one unless a caller hands it another.
#include "match/text_matcher.h"

#include "frame/process_state.h"

namespace vorlex {

TextMatcher::TextMatcher(PatternState& pattern) : pattern_(pattern) {}

TextMatcher::TextMatcher() : TextMatcher(g_pattern) {}

}  // namespace vorlex
