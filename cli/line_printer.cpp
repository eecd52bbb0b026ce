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
                         const CharacterForms* forms, bool binary)
    : s_(settings), o_(*settings.options), part_(part), shown_(std::move(shown)), forms_(forms),
      binary_(binary), words_(forms != nullptr) {
  printing_ = !o_.count && !o_.filesWithMatches && !o_.filesWithoutMatch && !o_.quiet && !binary_;
  keepLines_ = printing_;
  contextGiven_ = o_.before >= 0 || o_.after >= 0;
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
  return o_.invert || s_.everyLine || (printing_ && (o_.before > 0 || o_.after > 0));
}

bool LinePrinter::onHit(const Hit& hit) {
  if (!lineOpen_ || hit.lineNumber != line_.number) {
    lineOpen_ = true;
    line_.number = hit.lineNumber;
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
  line_.matches.clear();
  if (keepLines_) line_.text.assign(line.line, line.lineLength);
  const bool emptyMatches =
      s_.everyLine && ((!o_.lineRegexp && !o_.wordRegexp) || line.lineLength == 0);
  return take(emptyMatches);
}

bool LinePrinter::take(bool matching) {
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

void LinePrinter::head(char separator, uint64_t number) {
  if (s_.names) name(separator);
  if (o_.lineNumbers) {
    const std::string digits = std::to_string(number);
    if (s_.color) {
      s_.colors.paint(out_, s_.colors.lineNumber, digits.data(), digits.size());
      s_.colors.paint(out_, s_.colors.separator, &separator, 1);
    } else {
      out_ += digits;
      out_ += separator;
    }
  }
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
    if (!selectedLine || o_.invert) return;
    const std::string& color = s_.colors.selectedMatch;
    for (const auto& m : line.matches) {
      if (m.second == 0) continue;
      head(':', line.number);
      if (s_.color) s_.colors.start(out_, color);
      piece(out_, line, m.first, m.second);
      if (s_.color) s_.colors.end(out_, color);
      out_ += '\n';
    }
    return;
  }
  head(selectedLine ? ':' : '-', line.number);
  body(line, selectedLine);
  out_ += '\n';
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
