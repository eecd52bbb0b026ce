// Fuzzes the composing width fold over arbitrary text and search words, in both dialects,
// both hit forms and both line limits: the Searcher, passing over lines and reading every
// line, must give the hits of the reference implementation of the tests
// (tests/search/width_fold_reference.h), each inside its line, and leave the pattern
// state the same.
// Input: a CompareFlags byte (the fold is always on), a mode byte (dialect, hit form,
// line limit, buffer size), a repeat byte, the words up to a zero byte, then the text's
// bytes, repeated to make long lines and to cross buffer boundaries.
#include <memory>
#include <string>
#include <vector>

#include "chars/normalize.h"
#include "fuzz/fuzz_input.h"
#include "search/hit_recorder.h"
#include "search/searcher.h"
#include "search/width_fold_reference.h"
#include "text/file_source.h"

using namespace vorlex;
using vorlex::test::Recorder;
using vorlex::test::Seen;

namespace {

const std::size_t kBufferSizes[] = {InStream::kMinBufferSize, 10000, 65536, InStream::kBufferSize};

struct Outcome {
  std::vector<Seen> hits;
  std::vector<std::size_t> lineLengths;
  uint16_t previousChar;
};

Outcome search(const std::string& input, const std::string& words, const SearchSettings& settings,
               std::size_t bufferSize) {
  Searcher searcher;
  searcher.prepare(settings, words.c_str());
  InStream in(std::make_unique<MemorySource>(input.data(), input.size()), bufferSize);
  Recorder sink;
  searcher.run(in, sink);
  return {sink.hits, sink.lineLengths, searcher.patternState().previousChar.code};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  vorlex::fuzz::FuzzInput input(data, size);
  SearchSettings settings;
  settings.compareFlags = (input.byte() & 0x7F) | CF_COMPOSING_WIDTH;
  const uint8_t mode = input.byte();
  settings.dialect = (mode & 0x01) ? Dialect::Pattern : Dialect::Literal;
  settings.form = (mode & 0x02) ? HitForm::Matches : HitForm::Lines;
  settings.lineLimit = (mode & 0x04) ? LineLimit::Whole : LineLimit::Pieces;
  const std::size_t bufferSize = kBufferSizes[(mode >> 3) & 0x03];
  const int repeats = 1 + input.byte() % 16;
  const vorlex::fuzz::ExactText words = input.text(0);
  const vorlex::fuzz::ExactText body = input.rest();
  std::string text;
  for (int i = 0; i < repeats; ++i) text.append(body.get(), body.size());

  PatternState state;
  const std::vector<Seen> expected =
      vorlex::test::referenceComposingSearch(text, words.get(), settings, state);
  for (Scan scan : {Scan::PassOver, Scan::LineByLine}) {
    settings.scan = scan;
    const Outcome got = search(text, words.get(), settings, bufferSize);
    VORLEX_FUZZ_CHECK(got.hits == expected);
    VORLEX_FUZZ_CHECK(got.previousChar == state.previousChar.code);
    for (std::size_t i = 0; i < got.hits.size(); ++i) {
      VORLEX_FUZZ_CHECK(got.hits[i].offset + got.hits[i].length <= got.lineLengths[i]);
    }
  }
  return 0;
}
