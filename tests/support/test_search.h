// Runs a search the way the library's own searches run: one searcher for the test
// program (so that the pattern dialect's state carries over from run to run), settings
// from the test modes (support/test_modes.h), hits in the library's line format.
#pragma once

#include <string>

#include "chars/normalize.h"
#include "search/line_format_sink.h"
#include "search/searcher.h"
#include "support/test_modes.h"

namespace vorlex::testing {

// The test program's searcher. Tests run on one thread.
inline Searcher& testSearcher() {
  static Searcher searcher;
  return searcher;
}

// The settings of a search in dialect under the test modes: the per-code folds, lines in
// pieces, the pattern dialect's cut-out matches unless the modes ask for whole lines.
inline SearchSettings testSearchSettings(Dialect dialect, Scan scan = Scan::PassOver) {
  SearchSettings s;
  s.compareFlags = testModes().compareFlags & kPerCodeFlagBits;
  s.dialect = dialect;
  s.form = dialect == Dialect::Pattern && testModes().logicalLines == 0 ? HitForm::Matches
                                                                        : HitForm::Lines;
  s.lineLimit = LineLimit::Pieces;
  s.scan = scan;
  return s;
}

// Searches in for words with the test searcher, writing the hits to out; the counts
// come back (a run of words the searcher refuses counts lines only).
inline SearchCounts searchUnderTestModes(InStream& in, OutStream& out, const std::string& words,
                                         Dialect dialect, Scan scan = Scan::PassOver) {
  const SearchSettings settings = testSearchSettings(dialect, scan);
  Searcher& searcher = testSearcher();
  searcher.prepare(settings, words.c_str());
  LineFormatSink sink(out, testModes().lineNumbers != 0, settings.form == HitForm::Matches);
  return searcher.run(in, sink);
}

}  // namespace vorlex::testing
