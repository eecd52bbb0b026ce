// One search whose hits come out in the library's line format (search/line_format_sink.h),
// as the exports print them: the one way the engine's tests, the exports' tests and the
// fuzz programs run a search whose printed lines they compare.
#pragma once

#include <string>

#include "search/line_format_sink.h"
#include "search/searcher.h"

namespace vorlex::testing {

// Prepares searcher for words (one term a line) under settings and runs it over in,
// writing each hit to out with its line number when lineNumbers (the cut-out matches
// alone when the settings' form asks for them). prepared, when given, receives what the
// preparation said; words the searcher refuses are run all the same and count lines only.
inline SearchCounts searchIntoLines(Searcher& searcher, const SearchSettings& settings,
                                    const std::string& words, bool lineNumbers, InStream& in,
                                    OutStream& out, PrepareResult* prepared = nullptr) {
  const PrepareResult result = searcher.prepare(settings, words.c_str());
  if (prepared) *prepared = result;
  LineFormatSink sink(out, lineNumbers, settings.form == HitForm::Matches);
  return searcher.run(in, sink);
}

}  // namespace vorlex::testing
