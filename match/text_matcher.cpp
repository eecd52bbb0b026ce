// Construction of TextMatcher: each matcher has its own cleared span and works on the
// pattern state and the normalization its owner hands it.
#include "match/text_matcher.h"

namespace vorlex {

TextMatcher::TextMatcher(PatternState& pattern, const Normalizer& normalizer)
    : pattern_(pattern), normalizer_(normalizer) {}

}  // namespace vorlex
