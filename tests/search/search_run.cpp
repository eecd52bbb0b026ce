// The engine runs of the edge-case tests.
#include "search/search_run.h"
#include "support/export_normalizer.h"

#include <cstring>

#include "exports/collect.h"
#include "exports/export_state.h"
#include "platform/platform.h"
#include "search/line_format_sink.h"
#include "search/searcher.h"
#include "text/textbuf.h"

namespace vorlex::test {

namespace {

EngineRun run(const TempFolder& folder, const std::string& input, const std::string& words,
              bool pattern) {
  const std::string file = folder.write("input.txt", input);
  InStream in(platform::openForReading(file.c_str()));
  StringOutStream out;
  // The searcher is the process-wide one, so the pattern state that one run leaves is what the
  // next begins with.
  Searcher& searcher = g_exports.searcher;
  const SearchSettings settings =
      exportSearchSettings(pattern ? Dialect::Pattern : Dialect::Literal);
  EngineRun r;
  // Without usable words the run ends here, before any line is read.
  if (searcher.prepare(settings, words.c_str()) == PrepareResult::NoWords) return r;
  // The line number mode is read at this point, so tests must set their modes before the run.
  LineFormatSink sink(out, g_exports.modes.lineNumberMode != 0, settings.form == HitForm::Matches);
  const SearchCounts counts = searcher.run(in, sink);
  // Only the literal dialect reports a count; for patterns the field keeps its initial value.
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

std::string collect(const TempFolder& folder, const std::string& input, const std::string& words,
                    bool pattern, int32_t* lines) {
  const std::string file = folder.write("input.txt", input);
  InStream in(platform::openForReading(file.c_str()));
  SearchCounts counts;
  const char* result =
      collectHits(in, words.c_str(), pattern ? Dialect::Pattern : Dialect::Literal, &counts);
  // Set before the result is tested, so the caller gets a line count even when no text comes back.
  if (lines) *lines = static_cast<int32_t>(counts.lines);
  // A null result becomes a visible marker, which lets tests tell it from an empty text.
  if (!result) return "<none>";
  EXPECT_EQ(result, g_exports.resultBuffer);
  // The text ends at its first zero byte, also when that byte came from the input. Returning a
  // string of its own keeps it intact when the next search reuses the shared buffer.
  return std::string(result, std::strlen(result));
}

}  // namespace vorlex::test
