// The engine runs of the edge-case tests.
#include "search/search_run.h"

#include "platform/platform.h"
#include "search/searcher.h"
#include "support/test_search.h"

namespace vorlex::test {

namespace {

// Line numbers and whole-line output are no parameters here: a test sets them in testModes before
// the call.
EngineRun run(const TempFolder& folder, const std::string& input, const std::string& words,
              bool pattern) {
  const std::string file = folder.write("input.txt", input);
  InStream in(platform::openForReading(file.c_str()));
  StringOutStream out;
  EngineRun r;
  PrepareResult prepared = PrepareResult::Ready;
  const SearchCounts counts = vorlex::testing::searchUnderTestModes(
      in, out, words, pattern ? Dialect::Pattern : Dialect::Literal, Scan::PassOver, &prepared);
  // Without words the result keeps its defaults: empty output, no lines, no hits.
  if (prepared == PrepareResult::NoWords) return r;
  // The pattern dialect leaves count at 0, as referencePattern does, so a test can't tell from it
  // whether a pattern matched.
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
