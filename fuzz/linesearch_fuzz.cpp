// Fuzzes the line search over arbitrary file bytes and search words, in both dialects and
// both output forms, with and without line numbers: into an output stream (cut when a
// limit is given), into an output file, and into the result buffer. The engine, passing
// over lines and reading every line, must write exactly what the line-by-line reference
// implementation of the tests writes (tests/search/reference_search.h), count the same
// lines and leave the pattern state the same; the result buffer is always terminated
// within 32767 bytes.
// Input: a CompareFlags byte, a mode byte (dialect, output form, line numbers, buffer
// size, output limit, output file), a repeat byte, an output-limit byte, the words
// up to a zero byte, then the file's bytes, repeated to make long lines and to cross
// buffer boundaries.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "exports/collect.h"
#include "exports/export_state.h"
#include "fuzz/fuzz_input.h"
#include "platform/append_file.h"
#include "search/reference_search.h"
#include "support/export_search.h"
#include "support/search_fixture.h"
#include "support/test_modes.h"
#include "text/append_out_stream.h"
#include "text/in_stream.h"
#include "text/textbuf.h"

using namespace vorlex;
using vorlex::test::ReferenceRun;
using vorlex::test::StringOutStream;

namespace {

const std::size_t kBufferSizes[] = {InStream::kMinBufferSize, 10000, 65536, InStream::kBufferSize};

// The words split the way every search splits them; the table keeps what it needs alive.
struct Terms {
  TextBuf text;
  TermList list;
  explicit Terms(const std::string& words) : text(words.c_str()) {
    list.clear();
    if (text.hasBlock()) list.splitLines(text.text, vorlex::testing::testNormalizer());
  }
};

// An input stream over bytes in memory.
std::FILE* memoryFile(const std::string& bytes) {
  if (bytes.empty()) return std::fopen("/dev/null", "rb");
  return fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb");
}

struct Setup {
  bool pattern;
  std::string words;
  std::string input;
  std::size_t bufferSize;
  std::size_t outputLimit;
};

ReferenceRun reference(const Setup& s, PatternState& state, std::size_t limit) {
  Terms terms(s.words);
  return s.pattern ? vorlex::test::referencePattern(s.input, terms.list, state, limit)
                   : vorlex::test::referenceLiteral(s.input, terms.list, limit);
}

// The engine into out; the count of a literal search, the lines read.
ReferenceRun engine(const Setup& s, Scan scan, OutStream& out) {
  InStream in(memoryFile(s.input), true, s.bufferSize);
  const SearchCounts counts = vorlex::testing::searchAsExports(
      in, out, s.words, s.pattern ? Dialect::Pattern : Dialect::Literal, scan);
  ReferenceRun run;
  if (!s.pattern) run.count = static_cast<int32_t>(counts.hitLines);
  run.lines = static_cast<int32_t>(counts.lines);
  return run;
}

void checkStreams(const Setup& s, const PatternState& start) {
  PatternState expectedState = start;
  const ReferenceRun expected = reference(s, expectedState, s.outputLimit);
  for (const Scan scan : {Scan::PassOver, Scan::LineByLine}) {
    g_exports.searcher.patternState() = start;
    StringOutStream out(s.outputLimit);
    const ReferenceRun got = engine(s, scan, out);
    VORLEX_FUZZ_CHECK(out.text() == expected.output);
    VORLEX_FUZZ_CHECK(got.count == expected.count);
    if (s.outputLimit == SIZE_MAX) VORLEX_FUZZ_CHECK(got.lines == expected.lines);
    VORLEX_FUZZ_CHECK(g_exports.searcher.patternState().previousChar.code ==
                      expectedState.previousChar.code);
  }
}

// The output file of this process, made at the first use, emptied for each input and
// removed at the end.
std::string g_outputFile;

void removeOutputFile() { unlink(g_outputFile.c_str()); }

const std::string& outputFile() {
  if (g_outputFile.empty()) {
    const char* folder = std::getenv("TMPDIR");
    std::string name = std::string(folder && *folder ? folder : "/tmp") + "/vorlex-XXXXXX";
    const int fd = mkstemp(&name[0]);
    VORLEX_FUZZ_CHECK(fd >= 0);
    close(fd);
    g_outputFile = name;
    std::atexit(removeOutputFile);
  }
  return g_outputFile;
}

// The stream into an output file: every byte reaches the file.
void checkFileStream(const Setup& s, const PatternState& start) {
  PatternState expectedState = start;
  const ReferenceRun expected = reference(s, expectedState, SIZE_MAX);
  g_exports.searcher.patternState() = start;
  VORLEX_FUZZ_CHECK(truncate(outputFile().c_str(), 0) == 0);
  ReferenceRun got;
  {
    platform::AppendFile file(outputFile().c_str());
    VORLEX_FUZZ_CHECK(file.isOpen());
    AppendOutStream out(file);
    got = engine(s, Scan::PassOver, out);
  }
  std::FILE* written = std::fopen(outputFile().c_str(), "rb");
  VORLEX_FUZZ_CHECK(written != nullptr);
  std::string bytes;
  char chunk[65536];
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, written)) > 0;) {
    bytes.append(chunk, n);
  }
  std::fclose(written);
  VORLEX_FUZZ_CHECK(bytes == expected.output);
  VORLEX_FUZZ_CHECK(got.count == expected.count);
}

// The result buffer: its text is the first 32766 bytes of the hits and is terminated.
void checkResultBuffer(const Setup& s, const PatternState& start) {
  PatternState expectedState = start;
  const ReferenceRun expected = reference(s, expectedState, ExportState::kResultTextLimit);
  g_exports.searcher.patternState() = start;
  std::memset(g_exports.resultBuffer, 'X', sizeof g_exports.resultBuffer);
  InStream in(memoryFile(s.input), true, s.bufferSize);
  const char* result =
      collectHits(in, s.words.c_str(), s.pattern ? Dialect::Pattern : Dialect::Literal);
  if (s.words.empty()) {
    VORLEX_FUZZ_CHECK(result == nullptr);
    VORLEX_FUZZ_CHECK(g_exports.resultBuffer[0] == 0);
    return;
  }
  VORLEX_FUZZ_CHECK(result == g_exports.resultBuffer);
  VORLEX_FUZZ_CHECK(std::memchr(result, 0, ExportState::kResultTextLimit + 1) != nullptr);
  VORLEX_FUZZ_CHECK(result[ExportState::kResultTextLimit] == 0);
  const std::size_t n = expected.output.size();
  VORLEX_FUZZ_CHECK(n <= static_cast<std::size_t>(ExportState::kResultTextLimit));
  VORLEX_FUZZ_CHECK(std::string(result, n) == expected.output);
  if (n < static_cast<std::size_t>(ExportState::kResultTextLimit))
    VORLEX_FUZZ_CHECK(result[n] == 0);
  VORLEX_FUZZ_CHECK(g_exports.searcher.patternState().previousChar.code ==
                    expectedState.previousChar.code);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  vorlex::fuzz::FuzzInput input(data, size);
  const int32_t flags = input.compareFlags();
  const uint8_t mode = input.byte();
  const int repeats = 1 + input.byte() % 16;
  const uint8_t limit = input.byte();
  const vorlex::fuzz::ExactText words = input.text(0);
  const vorlex::fuzz::ExactText body = input.rest();

  Setup s;
  s.pattern = mode & 0x01;
  s.words.assign(words.get(), words.size());
  const std::string once(body.get(), body.size());
  for (int i = 0; i < repeats; ++i) s.input += once;
  s.bufferSize = kBufferSizes[(mode >> 3) & 0x03];
  s.outputLimit = (mode & 0x40) ? 1 + limit * 3u : SIZE_MAX;

  const ModeWords savedModes = g_exports.modes;
  g_exports.modes.compareFlags = flags;
  g_exports.modes.logicalLineMode = (mode >> 1) & 0x01;
  g_exports.modes.lineNumberMode = (mode >> 2) & 0x01;
  // The reference implementations search under the test modes: the same ones.
  vorlex::testing::ModeScope testModes(flags, g_exports.modes.lineNumberMode,
                                       g_exports.modes.logicalLineMode);

  // A fresh pattern state for every input keeps runs reproducible.
  const PatternState start;
  checkStreams(s, start);
  if (mode & 0x80) checkFileStream(s, start);
  checkResultBuffer(s, start);

  g_exports.modes = savedModes;
  g_exports.searcher.patternState() = PatternState();
  return 0;
}
