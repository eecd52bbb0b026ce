// The engine runs of the edge-case tests.
#include "search/search_run.h"

#include "platform/platform.h"
#include "search/line_format_sink.h"
#include "search/searcher.h"
#include "support/test_search.h"

namespace vorlex::test {

namespace {

EngineRun run(const TempFolder& folder, const std::string& input, const std::string& words,
              bool pattern) {
  const std::string file = folder.write("input.txt", input);
  InStream in(platform::openForReading(file.c_str()));
  StringOutStream out;
  Searcher& searcher = vorlex::testing::testSearcher();
  const SearchSettings settings =
      vorlex::testing::testSearchSettings(pattern ? Dialect::Pattern : Dialect::Literal);
  EngineRun r;
  if (searcher.prepare(settings, words.c_str()) == PrepareResult::NoWords) return r;
  LineFormatSink sink(out, vorlex::testing::testModes().lineNumbers != 0,
                      settings.form == HitForm::Matches);
  const SearchCounts counts = searcher.run(in, sink);
  if (!pattern) r.count = static_cast<int32_t>(counts.hitLines);
  r.output = out.text();
  r.lines = static_cast<int32_t>(counts.lines);
  return r;
}

}  // namespace

EngineRun runLiteral(const TempFolder& folder, const std::string& input, const std::string& words) {
  return run(folder, input, words, false);
}

EngineRun runPattern(const TempFolder& folder, const std::string& input, const std::string& words) {
  return run(folder, input, words, true);
}

}  // namespace vorlex::test
