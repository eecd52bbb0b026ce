// Counting the characters of UTF-8 text as a host whose strings hold code points counts
// them after decoding it: each well-formed sequence is one, and so is each maximal
// ill-formed part (a lead byte with the continuation bytes that may follow it, cut where
// the next byte may not; or a byte that begins nothing), which such a decoder replaces
// with one U+FFFD. For vorlex_search_paths' spans in characters
// (VORLEX_WALK_CHARACTER_SPANS).
#pragma once

#include <cstddef>

namespace vorlex::capi {

// The characters of text[0..size).
std::size_t codePoints(const char* text, std::size_t size);

}  // namespace vorlex::capi
