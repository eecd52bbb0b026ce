// Runs a search as the exports run theirs, for the programs that link the exports (the
// line-search fuzz program): the exports' shared searcher (so its pattern state carries
// over), the settings taken from the mode words as they are, the hits in the library's
// line format.
#pragma once

#include <string>

#include "exports/export_state.h"
#include "search/searcher.h"
#include "support/line_search.h"

namespace vorlex::testing {

inline SearchCounts searchAsExports(InStream& in, OutStream& out, const std::string& words,
                                    Dialect dialect, Scan scan = Scan::PassOver) {
  SearchSettings settings = exportSearchSettings(dialect);
  settings.scan = scan;
  return searchIntoLines(g_exports.searcher, settings, words, g_exports.modes.lineNumberMode != 0,
                         in, out);
}

}  // namespace vorlex::testing
