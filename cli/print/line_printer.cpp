// Printing selected and context lines in grep's forms.
#include "cli/print/line_printer.h"

#include "chars/mbchar.h"

namespace vorlex::cli {

LinePrinter::LinePrinter(const PrintSettings& settings, OutputPart& part, std::string shown,
                         const InputFacts& facts)
    : InputPrinter(settings, part, std::move(shown), facts), lineNumbers_(o_.lineNumbers),
      byteOffsets_(o_.byteOffset), initialTab_(o_.initialTab), onlyMatching_(o_.onlyMatching),
      columns_(o_.column), vimgrep_(o_.vimgrep), nullData_(o_.nullData) {
  // A binary input is only noted: it shows no context.
  if (!binary_) {
    selection_.before = o_.before > 0 ? static_cast<uint64_t>(o_.before) : 0;
    selection_.after = o_.after > 0 ? static_cast<uint64_t>(o_.after) : 0;
    // -A, -B or -C given (even 0): groups are separated.
    selection_.breaks = o_.before >= 0 || o_.after >= 0;
    // --crlf ends a last line without a line feed with a CR LF, as the lines it writes
    // itself.
    placing_ = o_.crlf;
    inputOffsets_ = o_.byteOffset && forms_ && !fileText_;
  }
  selection_.binary = BinaryRule::Note;
  if (selection_.breaks && o_.groupSeparators) {
    if (s_.color) {
      s_.colors.paint(separator_, s_.colors.separator, o_.groupSeparator.data(),
                      o_.groupSeparator.size());
    } else {
      separator_ = o_.groupSeparator;
    }
    separator_ += ownEnd();
  }
  if (initialTab_) {
    // As wide as the largest number the input can give: its size (one more with -n),
    // or the largest offset when its size is not known.
    int64_t most = facts.size >= 0 ? facts.size : INT64_MAX;
    if (lineNumbers_ && most < INT64_MAX) ++most;
    do ++offsetWidth_;
    while ((most /= 10) != 0);
  }
}

bool LinePrinter::wantsLineNumbers() const {
  // Without them a line is told from the next by its number alone. Notes of a converted
  // input are kept by the lines' numbers as the converter counts them.
  return lineNumbers_ || columns_ || vimgrep_ || placing_ || (forms_ && !fileText_);
}

bool LinePrinter::onLine(const ShownLine& shown) {
  if (!printedAny_ && !separator_.empty()) {
    // The first group of the input follows those of the inputs printed before it.
    flush(true);
    part_.separatorIfAnyBefore(separator_);
  }
  printLine(lineOf(shown), shown.kind == LineKind::Selected);
  return flush(false);
}

bool LinePrinter::onBreak() {
  out_ += separator_;
  return true;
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
  if (lineNumbers_) number(lineNumber, s_.colors.lineNumber, separator);
  if (byteOffsets_) number(offset, s_.colors.byteOffset, separator);
  if (initialTab_ && (s_.names || lineNumbers_ || byteOffsets_) && length != 0) out_ += '\t';
}

void LinePrinter::body(const Line& line, bool selectedLine) {
  if (!s_.color) {
    pieceOut(line, 0, line.length);
    return;
  }
  const Colors& c = s_.colors;
  const std::string& matchColor = selectedLine ? c.selectedMatch : c.contextMatch;
  const bool swap = c.reverse && selection_.invert;
  const std::string& lineColor = (selectedLine != swap) ? c.selectedLine : c.contextLine;
  std::size_t at = 0;
  for (std::size_t i = 0; i < line.matchCount; ++i) {
    const Span& m = line.matches[i];
    if (m.length == 0 || m.offset < at) continue;
    c.start(out_, lineColor);
    pieceOut(line, at, m.offset - at);
    c.start(out_, matchColor);
    pieceOut(line, m.offset, m.length);
    c.end(out_, matchColor);
    at = m.offset + m.length;
  }
  const std::size_t size = line.length;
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
  printedAny_ = true;
  const bool invert = selection_.invert;
  if (onlyMatching_) {
    // The matches of the lines that hold them: with -v those are the context lines,
    // marked as context, as grep marks them.
    if (selectedLine == invert) return;
    const std::string& color = selectedLine ? s_.colors.selectedMatch : s_.colors.contextMatch;
    for (std::size_t i = 0; i < line.matchCount; ++i) {
      const Span& m = line.matches[i];
      if (m.length == 0) continue;
      head(invert ? '-' : ':', line.number, inputOffset(line, m.offset), m.length);
      if (columns_) printColumn(line, m.offset);
      if (s_.color) s_.colors.start(out_, color);
      piece(out_, line, m.offset, m.length);
      if (s_.color) s_.colors.end(out_, color);
      endLine(ownEnd());
    }
    return;
  }
  const bool columns = columns_ && selectedLine && !invert && line.matchCount > 0;
  if (columns && vimgrep_) {
    // A line for each match, each with its column.
    for (std::size_t i = 0; i < line.matchCount; ++i) {
      head(':', line.number, line.start, line.length);
      printColumn(line, line.matches[i].offset);
      body(line, selectedLine);
      endLine(lineEnd(line));
    }
    return;
  }
  head(selectedLine ? ':' : '-', line.number, line.start, line.length);
  if (columns) printColumn(line, line.matches[0].offset);
  body(line, selectedLine);
  endLine(lineEnd(line));
}

void LinePrinter::pieceOut(const Line& line, std::size_t from, std::size_t n) {
  // A long piece goes out in parts of about kFlushSize bytes, each ending between two
  // single-byte characters below 0x80 (no character and no carried run is cut there,
  // whatever the code page), so that a line of any length is never built whole in the
  // output's text.
  const auto* text = reinterpret_cast<const unsigned char*>(line.text);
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

void LinePrinter::endLine(const char* end) {
  if (nullData_) {
    out_ += '\0';
  } else {
    out_ += end;
  }
}

void LinePrinter::finish() {
  settleSelected();
  finishInput();
}

}  // namespace vorlex::cli
