// Fuzzes the vorlex command end to end short of the file system: its options as the
// command line gives them, the set-up of the search they ask for (words, encodings,
// the checks of terms and patterns), and the search of one input of arbitrary bytes
// (encoding told from its first block, converted block by block, printed in any of
// grep's forms). Nothing may crash, hang or read out of bounds. Besides, a UTF-8 input
// read through the CP932 converter and printed back in UTF-8 must come back unchanged.
// Input: a byte giving the number of arguments (low three bits), the arguments each
// ended by a zero byte, then the input's bytes.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cli/print/terminal_text.h"
#include "cli/run/command_plan.h"
#include "cli/run/file_search.h"
#include "cli/run/ordered_output.h"
#include "decode/cp932_source.h"
#include "fuzz/fuzz_input.h"
#include "text/file_source.h"
#include "text/in_stream.h"

using namespace vorlex;
using namespace vorlex::cli;

namespace {

// The UTF-8 input read through the converter and printed back line by line, as the
// printer prints (the converter's notes are kept for two input buffers).
void checkRoundTrip(const std::string& bytes) {
  if (bytes.size() > InStream::kBufferSize) return;
  Cp932Source source(std::make_unique<MemorySource>(bytes.data(), bytes.size()),
                     InputEncoding::Utf8);
  std::string cp932;
  char buffer[977];  // an odd size, so that values fall across the ends of reads
  for (std::ptrdiff_t n; (n = source.read(buffer, sizeof buffer)) > 0;)
    cp932.append(buffer, static_cast<std::size_t>(n));
  std::string back;
  TextOrigin origin{&source.forms(), 1, 0};
  for (std::size_t at = 0; at <= cp932.size(); ++origin.line) {
    std::size_t end = cp932.find('\n', at);
    if (end == std::string::npos) end = cp932.size();
    TerminalText::appendUtf8(back, cp932.data() + at, end - at, &origin);
    if (end < cp932.size()) back += '\n';
    at = end + 1;
  }
  VORLEX_FUZZ_CHECK(back == bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static std::FILE* const sink = std::fopen("/dev/null", "wb");
  fuzz::FuzzInput in(data, size);
  const int count = in.byte() & 7;
  std::vector<std::string> args;
  for (int i = 0; i < count; ++i) {
    const fuzz::ExactText a = in.text(0);
    args.emplace_back(a.get(), a.size());
  }
  const fuzz::ExactText input = in.rest();
  const std::string bytes(input.get(), input.size());
  checkRoundTrip(bytes);

  Options o;
  std::string error;
  if (!parseOptions(args, &o, &error) || o.help || o.version) return 0;
  // One input from memory: no files, words files, output file or folders.
  o.files.clear();
  o.wordFiles.clear();
  o.appendTo.clear();
  o.directories = DirectoryAction::Read;
  if (o.encoding.size() > 16) o.encoding.clear();
  CommandPlan plan;
  if (!plan.build(o, o.color == ColorMode::Always, &error)) return 0;
  Searcher searcher;
  if (!plan.prepare(searcher, nullptr)) return 0;
  OrderedOutput output(sink, sink, o.lineBuffered, 4);
  searchSource(std::make_unique<MemorySource>(input.get(), input.size()), FileStatus{},
               WalkItem{"-", "(standard input)", false}, plan, searcher, output.open());
  output.flush();
  return 0;
}
