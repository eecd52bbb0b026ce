// The JSON Lines records of one input.
#include "cli/print/json_printer.h"

#include <chrono>

namespace vorlex::cli {

namespace {

int64_t nowNanos() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

JsonPrinter::JsonPrinter(const PrintSettings& settings, OutputPart& part, std::string shown,
                         const InputFacts& facts)
    : InputPrinter(settings, part, std::move(shown), facts), startNanos_(nowNanos()) {
  // A binary input is only noted: it shows no context and places no line.
  if (!binary_) {
    selection_.before = o_.before > 0 ? static_cast<uint64_t>(o_.before) : 0;
    selection_.after = o_.after > 0 ? static_cast<uint64_t>(o_.after) : 0;
    // Every line gets its offset in the printed text.
    placing_ = true;
    printedLengths_ = true;
  }
  selection_.binary = BinaryRule::Note;
}

bool JsonPrinter::onLine(const ShownLine& shown) {
  const bool selectedLine = shown.kind == LineKind::Selected;
  printedAny_ = true;
  record(lineOf(shown), selectedLine);
  if (selectedLine && ++selectedSeen_ == selection_.maxCount) {
    searchEnd_ = printedAt_;  // the trailing context is no part of what was searched
  }
  return flush(false);
}

void JsonPrinter::record(const Line& line, bool selectedLine) {
  // The printed text: a CP932 file's own bytes, else the UTF-8 the file held; offsets
  // count its bytes.
  std::string text;
  std::string matches;
  std::size_t at = 0;
  const auto append = [&](std::size_t from, std::size_t n) {
    if (forms_) {
      pieceUtf8(text, line, from, n);
    } else {
      text.append(line.text + from, n);
    }
  };
  for (std::size_t i = 0; i < line.matchCount; ++i) {
    const Span& m = line.matches[i];
    if (m.offset < at) continue;
    append(at, m.offset - at);
    const std::size_t start = text.size();
    append(m.offset, m.length);
    if (!matches.empty()) matches += ',';
    matches += "{\"match\":";
    json::appendData(matches, text.data() + start, text.size() - start);
    matches +=
        ",\"start\":" + std::to_string(start) + ",\"end\":" + std::to_string(text.size()) + "}";
    if (selectedLine) ++stats_.matches;
    at = m.offset + m.length;
  }
  append(at, line.length - at);
  if (line.terminated) text += '\n';
  const std::size_t before = out_.size();
  if (!jsonBegun_) {
    jsonBegun_ = true;
    json::appendBegin(out_, shown_);
  }
  out_ += selectedLine ? "{\"type\":\"match\",\"data\":{\"path\":"
                       : "{\"type\":\"context\",\"data\":{\"path\":";
  json::appendData(out_, shown_);  // a name's bytes (UTF-8 on Windows)
  out_ += ",\"lines\":";
  json::appendData(out_, text);
  out_ += ",\"line_number\":" + std::to_string(line.number) +
          ",\"absolute_offset\":" + std::to_string(line.offset) + ",\"submatches\":[" + matches +
          "]}}\n";
  stats_.bytesPrinted += out_.size() - before;
}

void JsonPrinter::finish() {
  if (jsonBegun_) {
    stats_.elapsedNanos = static_cast<uint64_t>(nowNanos() - startNanos_);
    stats_.searches = 1;
    stats_.searchesWithMatch = summary_.selected > 0 ? 1 : 0;
    const bool trailing = summary_.limitReached && selection_.after > 0;
    stats_.bytesSearched = trailing ? searchEnd_ : printedAt_;
    stats_.matchedLines = summary_.selected;
    json::appendEnd(out_, shown_, -1, stats_);
  }
  settleSelected();
  finishInput();
}

}  // namespace vorlex::cli
