// Selecting, keeping and printing lines as grep does.
#include "cli/line_printer.h"
#include "cli/messages.h"

#include <chrono>
#include <cstdio>

#include "chars/mbchar.h"
#include "decode/unicode_map.h"

namespace vorlex::cli {

namespace {

// Decides whether each line is selected, context or dropped, and prints it as text or JSON.
// onHit() gathers the matches of a line in line_ until onLineDone() closes it, and onPlainLine()
// brings a line without hits. Both ways end in take(), which picks select() or context() and
// returns false when no more lines are wanted. Output collects in out_ until flush() passes it to
// part_, at kFlushSize or sooner when asked. finish() comes last, for counts, file names and the
// binary file message.
constexpr std::size_t kFlushSize = 1 << 16;

int64_t nowNanos() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

LinePrinter::LinePrinter(const PrintSettings& settings, OutputPart& part, std::string shown,
                         const InputFacts& facts)
    : s_(settings), o_(*settings.options), part_(part), shown_(std::move(shown)),
      forms_(facts.forms), fileText_(facts.text), binary_(facts.binary), zeros_(facts.zeros),
      passOverBinary_(facts.passOverBinary), words_(facts.forms != nullptr) {
  printing_ = !o_.count && !o_.filesWithMatches && !o_.filesWithoutMatch && !o_.quiet && !binary_;
  keepLines_ = printing_;
  contextGiven_ = o_.before >= 0 || o_.after >= 0;
  if (o_.json) startNanos_ = nowNanos();
  // --json gives every line its offset; --crlf ends a last line without a line feed
  // with a CR LF, as the lines it writes itself.
  placing_ = printing_ && (o_.json || o_.crlf);
  // -b counts the input's bytes itself where a converter stands between it and the
  // engine (the engine's offsets are then of the converted text).
  inputOffsets_ = printing_ && o_.byteOffset && forms_ && !fileText_;
  if (o_.initialTab) {
    // As wide as the largest number the input can give: its size (one more with -n),
    // or the largest offset when its size is not known.
    int64_t most = facts.size >= 0 ? facts.size : INT64_MAX;
    if (o_.lineNumbers && most < INT64_MAX) ++most;
    do ++offsetWidth_;
    while ((most /= 10) != 0);
  }
}

bool LinePrinter::accepts(const Hit& hit) const {
  if (o_.lineRegexp) {
    std::size_t length = hit.lineLength;
    if (o_.crlf && length > 0 && hit.line[length - 1] == '\r') --length;
    return hit.matchOffset == 0 && hit.matchLength == length;
  }
  if (o_.wordRegexp) {
    return words_.wholeWord(hit.line, hit.lineLength, hit.lineNumber, hit.matchOffset,
                            hit.matchLength);
  }
  return true;
}

std::size_t LinePrinter::resumeAfter(const Hit& rejected) const {
  // Under -x only a match at the line's start can span it, and the first match found
  // there was it; under -w a word begins after a character that is no word character.
  if (o_.lineRegexp) return kNoTakenMatch;
  if (o_.wordRegexp) {
    return words_.nextWordStart(rejected.line, rejected.lineLength, rejected.lineNumber,
                                rejected.matchOffset);
  }
  return rejected.matchOffset;
}

bool LinePrinter::wantsAllLines() const {
  return o_.invert || s_.everyLine || placing_ || inputOffsets_ ||
         (printing_ && (o_.before > 0 || o_.after > 0));
}

bool LinePrinter::inBinaryPart() const {
  return zeros_ && engineEnd_ > zeros_->binaryFrom(engineEnd_);
}

void LinePrinter::placeInInput(uint64_t start, std::size_t length, const RawLine& raw) {
  line_.start = start;
  const bool own = raw.bytes != nullptr;
  const std::size_t feed = own && fileText_->lineFeed() != LineFeed::Byte ? 2 : 1;
  engineEnd_ = start + (own ? raw.length : length) + feed;
}

uint64_t LinePrinter::inputOffset(const Line& line, std::size_t at) const {
  if (!line.rawOffsets.empty()) return line.start + line.rawOffsets[at];
  if (!inputOffsets_) return line.start + at;
  std::string original;
  pieceUtf8(original, line, 0, at);
  return line.start + original.size();
}

bool LinePrinter::wantsLineNumbers() const {
  // Without them a line is told from the next by its number alone. Notes of a converted
  // input are kept by the lines' numbers as the converter counts them.
  return o_.lineNumbers || o_.column || o_.vimgrep || contextGiven_ || o_.json || placing_ ||
         (forms_ && !fileText_);
}

bool LinePrinter::onHit(const Hit& hit) {
  if (!lineOpen_ || hit.lineNumber != line_.number) {
    lineOpen_ = true;
    line_.number = hit.lineNumber;
    placeInInput(hit.lineStart, hit.lineLength, hit.raw);
    line_.matches.clear();
    if (keepLines_) keepText(hit.line, hit.lineLength, hit.raw);
  }
  if (keepLines_ && s_.eachMatch) line_.matches.emplace_back(hit.matchOffset, hit.matchLength);
  return true;
}

void LinePrinter::keepText(const char* text, std::size_t n, const RawLine& raw) {
  line_.text.assign(text, n);
  if (raw.bytes && fileText_) {
    line_.raw.assign(raw.bytes, raw.length);
    line_.rawOffsets.assign(raw.offsets, raw.offsets + n + 1);
  } else {
    line_.rawOffsets.clear();
  }
}

bool LinePrinter::onLineDone(uint64_t lineNumber) {
  lineOpen_ = false;
  line_.number = lineNumber;
  if (placing_) place(line_.text.size());
  return take(true);
}

bool LinePrinter::onPlainLine(const PlainLine& line) {
  line_.number = line.lineNumber;
  placeInInput(line.lineStart, line.lineLength, line.raw);
  line_.matches.clear();
  if (keepLines_) keepText(line.line, line.lineLength, line.raw);
  if (placing_) place(line.lineLength);
  std::size_t length = line.lineLength;
  if (o_.crlf && length > 0 && line.line[length - 1] == '\r') --length;
  const bool emptyMatches = s_.everyLine && ((!o_.lineRegexp && !o_.wordRegexp) || length == 0);
  return take(emptyMatches);
}

void LinePrinter::place(std::size_t length) {
  // A line the engine was given with its line feed has that feed read already. A line
  // decoded from the input's own bytes was read as those bytes and their line feed.
  const bool own = !line_.rawOffsets.empty();
  const std::size_t read = own ? line_.raw.size() : length;
  const std::size_t feed = own && fileText_->lineFeed() != LineFeed::Byte ? 2 : 1;
  line_.terminated = !counted_ || counted_->given() > readAt_ + read;
  readAt_ += read + feed;
  line_.offset = printedAt_;
  if (!o_.json) return;
  std::size_t printed = length;
  if (forms_ && keepLines_) {
    std::string text;
    pieceUtf8(text, line_, 0, line_.text.size());
    printed = text.size();
  }
  printedAt_ += printed + (line_.terminated ? 1 : 0);
}

bool LinePrinter::take(bool matching) {
  if (inputOffsets_) {
    line_.start = nextInputOffset_;
    nextInputOffset_ = inputOffset(line_, line_.text.size()) + 1;
  }
  if (printing_ && inBinaryPart()) {
    // Nothing of the part where the input turned binary is printed: a line selected
    // there is noted, and ends the search.
    if (trailing_ || matching == o_.invert) return !trailing_;
    ++selected_;
    binaryMatched_ = true;
    return false;
  }
  if (trailing_) {
    if (afterLeft_ > 0) {
      printLine(line_, false);
      --afterLeft_;
    }
    return flush(false) && afterLeft_ > 0;
  }
  bool more = true;
  if (matching != o_.invert) {
    more = select();
  } else {
    context();
  }
  return flush(false) && more;
}

bool LinePrinter::select() {
  ++selected_;
  const bool limitReached = o_.maxCount >= 0 && static_cast<uint64_t>(o_.maxCount) <= selected_;
  if (limitReached) {
    limitReached_ = true;
    afterLastSelected_ = engineEnd_;
  }
  if (!printing_) {
    if (o_.quiet || o_.filesWithMatches || o_.filesWithoutMatch) return false;
    if (binary_ && !o_.count) {
      binaryMatched_ = true;
      return false;
    }
    return !limitReached;
  }
  for (const Line& kept : before_) {
    if (kept.number > lastPrinted_) printLine(kept, false);
  }
  before_.clear();
  printLine(line_, true);
  afterLeft_ = o_.after > 0 ? o_.after : 0;
  if (limitReached) {
    searchEnd_ = printedAt_;  // the trailing context is no part of what was searched
    trailing_ = afterLeft_ > 0;
    return trailing_;
  }
  return true;
}

void LinePrinter::context() {
  if (!printing_) return;
  // A line printed as trailing context is not kept in before_ as well, or the next selected line
  // would bring it up again.
  if (afterLeft_ > 0) {
    printLine(line_, false);
    --afterLeft_;
    return;
  }
  if (o_.before > 0) {
    before_.push_back(line_);
    // Drops the oldest, so that before_ holds just the nearest lines.
    if (before_.size() > static_cast<std::size_t>(o_.before)) before_.pop_front();
  }
}

void LinePrinter::printGroupStart(uint64_t number) {
  if (!contextGiven_ || !o_.groupSeparators || o_.json) return;
  std::string separator;
  if (s_.color) {
    s_.colors.paint(separator, s_.colors.separator, o_.groupSeparator.data(),
                    o_.groupSeparator.size());
  } else {
    separator = o_.groupSeparator;
  }
  separator += ownEnd();
  if (lastPrinted_ == 0) {
    flush(true);
    part_.separatorIfAnyBefore(separator);
  } else if (number != lastPrinted_ + 1) {
    out_ += separator;
  }
}

void LinePrinter::name(char after) {
  // The name in the terminal's form, made once for all the lines it goes before.
  if (!namePrinted_) {
    printedName_ = s_.text->fileName(shown_);
    namePrinted_ = true;
  }
  const std::string& printed = printedName_;
  if (s_.color) {
    s_.colors.paint(out_, s_.colors.fileName, printed.data(), printed.size());
  } else {
    out_ += printed;
  }
  if (o_.nullAfterName) {
    out_ += '\0';
  } else if (after == '\n') {
    out_ += ownEnd();
  } else if (s_.color) {
    s_.colors.paint(out_, s_.colors.separator, &after, 1);
  } else {
    out_ += after;
  }
}

void LinePrinter::number(uint64_t value, const std::string& color, char separator) {
  std::string digits = std::to_string(value);
  if (digits.size() < static_cast<std::size_t>(offsetWidth_))
    digits.insert(0, static_cast<std::size_t>(offsetWidth_) - digits.size(), ' ');
  if (s_.color) {
    s_.colors.paint(out_, color, digits.data(), digits.size());
    s_.colors.paint(out_, s_.colors.separator, &separator, 1);
  } else {
    out_ += digits;
    out_ += separator;
  }
}

void LinePrinter::head(char separator, uint64_t lineNumber, uint64_t offset, std::size_t length) {
  if (s_.names) name(separator);
  if (o_.lineNumbers) number(lineNumber, s_.colors.lineNumber, separator);
  if (o_.byteOffset) number(offset, s_.colors.byteOffset, separator);
  if (o_.initialTab && (s_.names || o_.lineNumbers || o_.byteOffset) && length != 0) out_ += '\t';
}

void LinePrinter::body(const Line& line, bool selectedLine) {
  if (!s_.color) {
    pieceOut(line, 0, line.text.size());
    return;
  }
  const Colors& c = s_.colors;
  const std::string& matchColor = selectedLine ? c.selectedMatch : c.contextMatch;
  const bool swap = c.reverse && o_.invert;
  const std::string& lineColor = (selectedLine != swap) ? c.selectedLine : c.contextLine;
  std::size_t at = 0;
  for (const auto& m : line.matches) {
    if (m.second == 0 || m.first < at) continue;
    c.start(out_, lineColor);
    pieceOut(line, at, m.first - at);
    c.start(out_, matchColor);
    pieceOut(line, m.first, m.second);
    c.end(out_, matchColor);
    at = m.first + m.second;
  }
  const std::size_t size = line.text.size();
  if (lineColor.empty()) {
    pieceOut(line, at, size - at);
    return;
  }
  // The coloured tail leaves out the CR of a CRLF line, as grep's does.
  std::size_t tail = size;
  if (tail > at && line.text[tail - 1] == '\r') --tail;
  if (tail > at) {
    c.start(out_, lineColor);
    pieceOut(line, at, tail - at);
    c.end(out_, lineColor);
  }
  pieceOut(line, tail, size - tail);
}

void LinePrinter::json(const Line& line, bool selectedLine) {
  // The printed text: a CP932 file's own bytes, else the UTF-8 the file held; offsets
  // count its bytes.
  std::string text;
  std::string matches;
  std::size_t at = 0;
  for (const auto& m : line.matches) {
    if (m.first < at) continue;
    if (forms_) {
      pieceUtf8(text, line, at, m.first - at);
    } else {
      text.append(line.text, at, m.first - at);
    }
    const std::size_t start = text.size();
    if (forms_) {
      pieceUtf8(text, line, m.first, m.second);
    } else {
      text.append(line.text, m.first, m.second);
    }
    if (!matches.empty()) matches += ',';
    matches += "{\"match\":";
    json::appendData(matches, text.data() + start, text.size() - start);
    matches +=
        ",\"start\":" + std::to_string(start) + ",\"end\":" + std::to_string(text.size()) + "}";
    if (selectedLine) ++stats_.matches;
    at = m.first + m.second;
  }
  if (forms_) {
    pieceUtf8(text, line, at, line.text.size() - at);
  } else {
    text.append(line.text, at, line.text.size() - at);
  }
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

std::size_t LinePrinter::column(const Line& line, std::size_t at) const {
  std::string before;
  piece(before, line, 0, at);
  return before.size() + 1;
}

void LinePrinter::printColumn(const Line& line, std::size_t at) {
  const std::string digits = std::to_string(column(line, at));
  if (s_.color) {
    s_.colors.paint(out_, s_.colors.lineNumber, digits.data(), digits.size());
    s_.colors.paint(out_, s_.colors.separator, ":", 1);
  } else {
    out_ += digits;
    out_ += ':';
  }
}

void LinePrinter::printLine(const Line& line, bool selectedLine) {
  printGroupStart(line.number);
  lastPrinted_ = line.number;
  printedAny_ = true;
  if (o_.json) {
    json(line, selectedLine);
    return;
  }
  if (o_.onlyMatching) {
    // The matches of the lines that hold them: with -v those are the context lines,
    // marked as context, as grep marks them.
    if (selectedLine == o_.invert) return;
    const std::string& color = selectedLine ? s_.colors.selectedMatch : s_.colors.contextMatch;
    for (const auto& m : line.matches) {
      if (m.second == 0) continue;
      head(o_.invert ? '-' : ':', line.number, inputOffset(line, m.first), m.second);
      if (o_.column) printColumn(line, m.first);
      if (s_.color) s_.colors.start(out_, color);
      piece(out_, line, m.first, m.second);
      if (s_.color) s_.colors.end(out_, color);
      endLine(ownEnd());
    }
    return;
  }
  const bool columns = o_.column && selectedLine && !o_.invert && !line.matches.empty();
  if (columns && o_.vimgrep) {
    // A line for each match, each with its column.
    for (const auto& m : line.matches) {
      head(':', line.number, line.start, line.text.size());
      printColumn(line, m.first);
      body(line, selectedLine);
      endLine(lineEnd(line));
    }
    return;
  }
  head(selectedLine ? ':' : '-', line.number, line.start, line.text.size());
  if (columns) printColumn(line, line.matches.front().first);
  body(line, selectedLine);
  endLine(lineEnd(line));
}

void LinePrinter::endLine(const char* end) {
  if (o_.nullData) {
    out_ += '\0';
  } else {
    out_ += end;
  }
}

void LinePrinter::piece(std::string& out, const Line& line, std::size_t from, std::size_t n) const {
  if (s_.text->form() == TerminalText::Form::Utf8 && !line.rawOffsets.empty()) {
    pieceUtf8(out, line, from, n);
    return;
  }
  const TextOrigin origin{forms_, line.number, from};
  s_.text->append(out, line.text.data() + from, n, forms_ ? &origin : nullptr);
}

void LinePrinter::pieceOut(const Line& line, std::size_t from, std::size_t n) {
  // A long piece goes out in parts of about kFlushSize bytes, each ending between two
  // single-byte characters below 0x80 (no character and no carried run is cut there,
  // whatever the code page), so that a line of any length is never built whole in the
  // output's text.
  const auto* text = reinterpret_cast<const unsigned char*>(line.text.data());
  const std::size_t end = from + n;
  while (end - from > kFlushSize) {
    std::size_t at = from, cut = end;
    while (at < end) {
      if (at - from >= kFlushSize && text[at] < 0x80 && text[at - 1] < 0x80) {
        cut = at;
        break;
      }
      int width = 1;
      decodeAt(text + at, &width);
      at += static_cast<std::size_t>(width);
    }
    if (cut == end) break;
    piece(out_, line, from, cut - from);
    if (!flush(false)) return;
    from = cut;
  }
  piece(out_, line, from, end - from);
}

void LinePrinter::pieceUtf8(std::string& out, const Line& line, std::size_t from,
                            std::size_t n) const {
  if (!line.rawOffsets.empty()) {
    // The input's own bytes of the characters, converted from its encoding alone.
    const uint32_t begin = line.rawOffsets[from], end = line.rawOffsets[from + n];
    fileText_->appendUtf8(line.raw.data() + begin, end - begin, out);
    return;
  }
  const TextOrigin origin{forms_, line.number, from};
  TerminalText::appendUtf8(out, line.text.data() + from, n, forms_ ? &origin : nullptr);
}

bool LinePrinter::flush(bool always) {
  // A failure is final: each later call returns false, and take() passes that on to end the
  // search.
  if (outputFailed_) return false;
  if (always || o_.lineBuffered || out_.size() >= kFlushSize) {
    part_.write(out_);
    out_.clear();
    if (part_.failed()) outputFailed_ = true;
  }
  return !outputFailed_;
}

void LinePrinter::finish() {
  if (jsonBegun_) {
    stats_.elapsedNanos = static_cast<uint64_t>(nowNanos() - startNanos_);
    stats_.searches = 1;
    stats_.searchesWithMatch = selected_ > 0 ? 1 : 0;
    stats_.bytesSearched = trailing_ ? searchEnd_ : printedAt_;
    stats_.matchedLines = selected_;
    json::appendEnd(out_, shown_, -1, stats_);
  }
  // Passing over binary files, an input that turned binary holds no selected line.
  if (passOverBinary_ && zeros_ && zeros_->binaryFrom(engineEnd_) != ZeroWatch::kText) {
    selected_ = 0;
  }
  if (o_.count) {
    if (s_.names) name(':');
    out_ += std::to_string(selected_);
    out_ += ownEnd();
  } else if ((o_.filesWithMatches && selected_ > 0) || (o_.filesWithoutMatch && selected_ == 0)) {
    name('\n');
  }
  if (printedAny_ || binaryMatched_) {
    flush(true);
    if (printedAny_) part_.linesPrinted();
    if (binaryMatched_)
      part_.message("vorlex: " +
                    translatedFormat("%s: binary file matches", s_.text->fileName(shown_).c_str()) +
                    "\n");
  }
}

}  // namespace vorlex::cli
