// Construction of TextMatcher: each matcher has its own cleared span and works on the
// pattern state and the normalization its owner hands it.
#include "match/text_matcher.h"

namespace vorlex {

TextMatcher::TextMatcher(PatternState& pattern, const Normalizer& normalizer, bool wholeCarried)
    : pattern_(pattern), normalizer_(normalizer), wholeCarried_(wholeCarried) {}

}  // namespace vorlex
