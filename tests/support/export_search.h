// Runs a search as the exports run theirs, for the programs that link the exports (the
// line-search fuzz program): the exports' shared searcher (so its pattern state carries
// over), the settings taken from the mode words as they are, the hits in the library's
// line format.
#pragma once

#include <string>

#include "exports/export_state.h"
#include "search/line_format_sink.h"
#include "search/searcher.h"

namespace vorlex::testing {

inline SearchCounts searchAsExports(InStream& in, OutStream& out, const std::string& words,
                                    Dialect dialect, Scan scan = Scan::PassOver) {
  SearchSettings settings = exportSearchSettings(dialect);
  settings.scan = scan;
  Searcher& searcher = g_exports.searcher;
  searcher.prepare(settings, words.c_str());
  LineFormatSink sink(out, g_exports.modes.lineNumberMode != 0, settings.form == HitForm::Matches);
  return searcher.run(in, sink);
}

}  // namespace vorlex::testing
