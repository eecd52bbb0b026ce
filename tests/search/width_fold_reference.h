// A slow reference implementation of the composing width fold and of the searches under
// it, for the property tests: a text is read character by character into full-width
// codes (each with the bytes of the text it stands for), a literal term is looked for
// code by code, and a pattern term is folded on its own and tried with a plain
// TextMatcher, line by line, on the folded lines. Nothing is prepared ahead and no line
// is passed over. Under code page 932 only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "match/pattern_state.h"
#include "search/hit_recorder.h"
#include "search/searcher.h"

namespace vorlex::test {

// One character of a folded text: its full-width code (a byte that stands alone keeps
// its own code) and the bytes [begin, end) of the text it was read from.
struct ReferenceChar {
  uint16_t code;
  std::size_t begin, end;
};

// The folded characters of text, up to its first zero byte.
std::vector<ReferenceChar> referenceFold(const std::string& text);

// The folded form of a pattern term, in the bytes a matcher reads.
std::string referenceFoldPattern(const std::string& term);

// Every hit a search of input under settings (CF_COMPOSING_WIDTH among its flags) gives,
// with a sink that takes every match; state is the pattern dialect's, carried over.
std::vector<Seen> referenceComposingSearch(const std::string& input, const std::string& words,
                                           const SearchSettings& settings, PatternState& state);

}  // namespace vorlex::test
