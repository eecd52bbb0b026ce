// The engine runs of the edge-case tests.
#include "search/search_run.h"

#include <cstring>

#include "frame/process_state.h"
#include "platform/platform.h"
#include "search/line_searcher.h"
#include "text/textbuf.h"

namespace vorlex::test {

namespace {

EngineRun run(const TempFolder& folder, const std::string& input, const std::string& words,
              bool pattern) {
  const std::string file = folder.write("input.txt", input);
  InStream in(platform::openForReading(file.c_str()));
  TextBuf text(words.c_str());
  TermList terms;
  terms.clear();
  terms.splitLines(text.text);
  StringOutStream out;
  LineSearcher searcher;
  EngineRun r;
  if (pattern) {
    searcher.searchPattern(in, out, terms);
  } else {
    r.count = searcher.searchLiteral(in, out, terms);
  }
  r.output = out.text();
  r.lines = searcher.lineCount();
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
  LineSearcher searcher;
  const char* result = pattern ? searcher.collectPattern(in, words.c_str())
                               : searcher.collectLiteral(in, words.c_str());
  if (lines) *lines = searcher.lineCount();
  if (!result) return "<none>";
  EXPECT_EQ(result, g_resultBuffer);
  return std::string(result, std::strlen(result));
}

}  // namespace vorlex::test
