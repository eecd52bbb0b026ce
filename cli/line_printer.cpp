// Selecting, keeping and printing lines as grep does.
#include "cli/line_printer.h"

#include <cstdio>

#include "decode/unicode_map.h"

namespace vorlex::cli {

namespace {

constexpr std::size_t kFlushSize = 1 << 16;

void appendJsonString(std::string& out, const std::string& utf8) {
  out += '"';
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    if (b >= 0x80) {
      std::size_t length;
      bool complete;
      if (decodeUtf8(utf8.data() + i, utf8.size() - i, &length, &complete) == kNoCharacter) {
        out += "\xEF\xBF\xBD";  // U+FFFD for a byte that is no UTF-8
        ++i;
      } else {
        out.append(utf8, i, length);
        i += length;
      }
      continue;
    }
    switch (b) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (b < 0x20 || b == 0x7F) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", b);
          out += escaped;
        } else {
          out += static_cast<char>(b);
        }
    }
    ++i;
  }
  out += '"';
}

}  // namespace

LinePrinter::LinePrinter(const PrintSettings& settings, OutputPart& part, std::string shown,
                         const InputFacts& facts)
    : s_(settings), o_(*settings.options), part_(part), shown_(std::move(shown)),
      forms_(facts.forms), binary_(facts.binary), zeros_(facts.zeros),
      passOverBinary_(facts.passOverBinary),
      lineEnd_(o_.nullData ? '\0' : '\n'), words_(facts.forms != nullptr) {
  printing_ = !o_.count && !o_.filesWithMatches && !o_.filesWithoutMatch && !o_.quiet && !binary_;
  keepLines_ = printing_;
  contextGiven_ = o_.before >= 0 || o_.after >= 0;
  inputOffsets_ = printing_ && o_.byteOffset && forms_;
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
  if (o_.lineRegexp) return hit.matchOffset == 0 && hit.matchLength == hit.lineLength;
  if (o_.wordRegexp) {
    return words_.wholeWord(hit.line, hit.lineLength, hit.lineNumber, hit.matchOffset,
                            hit.matchLength);
  }
  return true;
}

bool LinePrinter::wantsAllLines() const {
  return o_.invert || s_.everyLine || inputOffsets_ ||
         (printing_ && (o_.before > 0 || o_.after > 0));
}

bool LinePrinter::inBinaryPart(uint64_t engineStart) const {
  return zeros_ && engineStart >= zeros_->binaryFrom();
}

std::size_t LinePrinter::inputBytes(const Line& line, std::size_t from, std::size_t n) const {
  if (!forms_) return n;
  std::string original;
  pieceUtf8(original, line, from, n);
  return original.size();
}

bool LinePrinter::onHit(const Hit& hit) {
  if (!lineOpen_ || hit.lineNumber != line_.number) {
    lineOpen_ = true;
    line_.number = hit.lineNumber;
    line_.start = engineStart_ = hit.lineStart;
    engineEnd_ = hit.lineStart + hit.lineLength + 1;
    line_.matches.clear();
    if (keepLines_) line_.text.assign(hit.line, hit.lineLength);
  }
  if (keepLines_ && s_.eachMatch) line_.matches.emplace_back(hit.matchOffset, hit.matchLength);
  return true;
}

bool LinePrinter::onLineDone(uint64_t lineNumber) {
  lineOpen_ = false;
  line_.number = lineNumber;
  return take(true);
}

bool LinePrinter::onPlainLine(const PlainLine& line) {
  line_.number = line.lineNumber;
  line_.start = engineStart_ = line.lineStart;
  engineEnd_ = line.lineStart + line.lineLength + 1;
  line_.matches.clear();
  if (keepLines_) line_.text.assign(line.line, line.lineLength);
  const bool emptyMatches =
      s_.everyLine && ((!o_.lineRegexp && !o_.wordRegexp) || line.lineLength == 0);
  return take(emptyMatches);
}

bool LinePrinter::take(bool matching) {
  if (inputOffsets_) {
    line_.start = nextInputOffset_;
    nextInputOffset_ += inputBytes(line_, 0, line_.text.size()) + 1;
  }
  if (printing_ && inBinaryPart(engineStart_)) {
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
    trailing_ = afterLeft_ > 0;
    return trailing_;
  }
  return true;
}

void LinePrinter::context() {
  if (!printing_) return;
  if (afterLeft_ > 0) {
    printLine(line_, false);
    --afterLeft_;
    return;
  }
  if (o_.before > 0) {
    before_.push_back(line_);
    if (before_.size() > static_cast<std::size_t>(o_.before)) before_.pop_front();
  }
}

void LinePrinter::printGroupStart(uint64_t number) {
  if (!contextGiven_ || !o_.groupSeparators) return;
  std::string separator;
  if (s_.color) {
    s_.colors.paint(separator, s_.colors.separator, o_.groupSeparator.data(),
                    o_.groupSeparator.size());
  } else {
    separator = o_.groupSeparator;
  }
  separator += '\n';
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
    out_ += '\n';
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
    piece(out_, line, 0, line.text.size());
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
    piece(out_, line, at, m.first - at);
    c.start(out_, matchColor);
    piece(out_, line, m.first, m.second);
    c.end(out_, matchColor);
    at = m.first + m.second;
  }
  const std::size_t size = line.text.size();
  if (lineColor.empty()) {
    piece(out_, line, at, size - at);
    return;
  }
  // The coloured tail leaves out the CR of a CRLF line, as grep's does.
  std::size_t tail = size;
  if (tail > at && line.text[tail - 1] == '\r') --tail;
  if (tail > at) {
    c.start(out_, lineColor);
    piece(out_, line, at, tail - at);
    c.end(out_, lineColor);
  }
  piece(out_, line, tail, size - tail);
}

void LinePrinter::json(const Line& line, bool selectedLine) {
  std::string text;
  std::string matches;
  std::size_t at = 0;
  for (const auto& m : line.matches) {
    if (m.first < at) continue;
    pieceUtf8(text, line, at, m.first - at);
    const std::size_t start = text.size();
    pieceUtf8(text, line, m.first, m.second);
    if (!matches.empty()) matches += ',';
    matches +=
        "{\"start\":" + std::to_string(start) + ",\"end\":" + std::to_string(text.size()) + "}";
    at = m.first + m.second;
  }
  pieceUtf8(text, line, at, line.text.size() - at);
  out_ += selectedLine ? "{\"type\":\"match\",\"path\":" : "{\"type\":\"context\",\"path\":";
  appendJsonString(out_, shown_);  // names are UTF-8 on Windows, and taken to be on POSIX
  out_ += ",\"line\":" + std::to_string(line.number) + ",\"text\":";
  appendJsonString(out_, text);
  out_ += ",\"matches\":[" + matches + "]}\n";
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
      head(o_.invert ? '-' : ':', line.number, line.start + inputBytes(line, 0, m.first), m.second);
      if (s_.color) s_.colors.start(out_, color);
      piece(out_, line, m.first, m.second);
      if (s_.color) s_.colors.end(out_, color);
      out_ += lineEnd_;
    }
    return;
  }
  head(selectedLine ? ':' : '-', line.number, line.start, line.text.size());
  body(line, selectedLine);
  out_ += lineEnd_;
}

void LinePrinter::piece(std::string& out, const Line& line, std::size_t from, std::size_t n) const {
  const TextOrigin origin{forms_, line.number, from};
  s_.text->append(out, line.text.data() + from, n, forms_ ? &origin : nullptr);
}

void LinePrinter::pieceUtf8(std::string& out, const Line& line, std::size_t from,
                            std::size_t n) const {
  const TextOrigin origin{forms_, line.number, from};
  TerminalText::appendUtf8(out, line.text.data() + from, n, forms_ ? &origin : nullptr);
}

bool LinePrinter::flush(bool always) {
  if (outputFailed_) return false;
  if (always || o_.lineBuffered || out_.size() >= kFlushSize) {
    part_.write(out_);
    out_.clear();
    if (part_.failed()) outputFailed_ = true;
  }
  return !outputFailed_;
}

void LinePrinter::finish() {
  // Passing over binary files, an input that turned binary holds no selected line.
  if (passOverBinary_ && zeros_ && zeros_->binaryFrom() != ZeroWatchSource::kText) selected_ = 0;
  if (o_.count) {
    if (s_.names) name(':');
    out_ += std::to_string(selected_);
    out_ += '\n';
  } else if ((o_.filesWithMatches && selected_ > 0) || (o_.filesWithoutMatch && selected_ == 0)) {
    name('\n');
  }
  if (printedAny_ || binaryMatched_) {
    flush(true);
    if (printedAny_) part_.linesPrinted();
    if (binaryMatched_)
      part_.message("vorlex: " + s_.text->fileName(shown_) + ": binary file matches\n");
  }
}

}  // namespace vorlex::cli
