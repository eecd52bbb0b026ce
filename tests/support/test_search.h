// Runs a search the way the library's own searches run: one searcher for the test
// program (so that the pattern dialect's state carries over from run to run), settings
// from the test modes (support/test_modes.h), hits in the library's line format.
#pragma once

#include <string>

#include "chars/normalize.h"
#include "search/searcher.h"
#include "support/line_search.h"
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
// come back (a run of words the searcher refuses counts lines only), and what the
// preparation said to prepared when given.
inline SearchCounts searchUnderTestModes(InStream& in, OutStream& out, const std::string& words,
                                         Dialect dialect, Scan scan = Scan::PassOver,
                                         PrepareResult* prepared = nullptr) {
  return searchIntoLines(testSearcher(), testSearchSettings(dialect, scan), words,
                         testModes().lineNumbers != 0, in, out, prepared);
}

}  // namespace vorlex::testing
