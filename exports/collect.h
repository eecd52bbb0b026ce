// Searches into the result buffer: the pipeline that xIncMult and the search dialog
// share. The caller holds the exports' lock.
#pragma once

#include "search/searcher.h"
#include "text/in_stream.h"

namespace vorlex {

// Searches in for words (one term a line) in dialect, under the mode words as they are
// now, with the shared searcher; writes the hits into the result buffer and returns its
// address, or null when the input is not usable or the words are empty or too long.
// counts (when given) receives the search's counts.
const char* collectHits(InStream& in, const char* words, Dialect dialect,
                        SearchCounts* counts = nullptr);

}  // namespace vorlex
