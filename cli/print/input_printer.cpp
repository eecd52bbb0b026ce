// What the command's printers of one input share: names, pieces of lines, places in the
// printed text, the binary note.
#include "cli/print/input_printer.h"

#include "cli/args/messages.h"
#include "decode/unicode_map.h"

namespace vorlex::cli {

InputPrinter::InputPrinter(const PrintSettings& settings, OutputPart& part, std::string shown,
                           const InputFacts& facts)
    : s_(settings), o_(*settings.options), part_(part), shown_(std::move(shown)),
      forms_(facts.forms), fileText_(facts.text), binary_(facts.binary), zeros_(facts.zeros),
      passOverBinary_(facts.passOverBinary), crlf_(o_.crlf), lineBuffered_(o_.lineBuffered) {
  // What every form selects alike; each form adds its context and its binary rule.
  selection_.invert = o_.invert;
  selection_.words = o_.wordRegexp;
  selection_.wholeLines = o_.lineRegexp;
  selection_.crLineEnds = o_.crlf;
  selection_.emptyMatches = s_.everyLine;
  if (o_.maxCount >= 0) selection_.maxCount = static_cast<uint64_t>(o_.maxCount);
}

SelectedInput InputPrinter::selectedInput() const {
  SelectedInput input;
  input.carried = forms_ != nullptr;
  input.binary = binary_;
  input.zeros = zeros_;
  input.rawLineFeed = fileText_ && fileText_->lineFeed() != LineFeed::Byte ? 2 : 1;
  return input;
}

void InputPrinter::onBinary(const BinaryMet& /*met*/) { binaryMatched_ = true; }

InputPrinter::Line InputPrinter::lineOf(const PlainLine& read) const {
  Line line;
  line.number = read.lineNumber;
  line.start = read.lineStart;
  line.text = read.line;
  line.length = read.lineLength;
  if (read.raw.bytes && fileText_) {
    line.raw = read.raw.bytes;
    line.rawLength = read.raw.length;
    line.rawOffsets = read.raw.offsets;
    line.own = !read.raw.offsets;
  }
  return line;
}

bool InputPrinter::printsOwnLines() const {
  return fileText_ && s_.text->form() == TerminalText::Form::Utf8;
}

InputPrinter::Line InputPrinter::lineOf(const ShownLine& shown) {
  Line line = lineOf(PlainLine{shown.number, shown.start, shown.text, shown.length, shown.raw});
  if (s_.eachMatch) {
    line.matches = shown.matches;
    line.matchCount = shown.matchCount;
  }
  if (!placing_ && !inputOffsets_) return line;
  while (!placed_.empty() && placed_.front().number < line.number) placed_.pop_front();
  if (!placed_.empty() && placed_.front().number == line.number) {
    const Placement& p = placed_.front();
    if (inputOffsets_) line.start = p.inputStart;
    line.offset = p.offset;
    line.terminated = p.terminated;
    placed_.pop_front();
  }
  return line;
}

void InputPrinter::onRead(const PlainLine& read) {
  Line line = lineOf(read);
  Placement p;
  p.number = read.lineNumber;
  if (inputOffsets_) {
    // -b counts the input's bytes itself where a converter stands between it and the
    // engine (the engine's offsets are then of the converted text).
    p.inputStart = nextInputOffset_;
    line.start = p.inputStart;
    nextInputOffset_ = inputOffset(line, line.length) + 1;
  }
  if (placing_) {
    // A line the engine was given with its line feed has that feed read already. A line
    // decoded from the input's own bytes was read as those bytes and their line feed.
    const bool own = line.rawOffsets != nullptr;
    const std::size_t length = own ? line.rawLength : line.length;
    const std::size_t feed = own && fileText_->lineFeed() != LineFeed::Byte ? 2 : 1;
    p.terminated = !counted_ || counted_->given() > readAt_ + length;
    readAt_ += length + feed;
    p.offset = printedAt_;
    if (printedLengths_) {
      std::size_t printed = line.length;
      if (forms_) {
        std::string text;
        pieceUtf8(text, line, 0, line.length);
        printed = text.size();
      }
      printedAt_ += printed + (p.terminated ? 1 : 0);
    }
  }
  // Only the lines the context before a selected line may still show are kept.
  if (placed_.size() > selection_.before) placed_.pop_front();
  placed_.push_back(p);
}

uint64_t InputPrinter::inputOffset(const Line& line, std::size_t at) const {
  if (line.rawOffsets) return line.start + line.rawOffsets[at];
  if (!inputOffsets_) return line.start + at;
  std::string original;
  pieceUtf8(original, line, 0, at);
  return line.start + original.size();
}

void InputPrinter::name(char after) {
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

void InputPrinter::piece(std::string& out, const Line& line, std::size_t from,
                         std::size_t n) const {
  if (s_.text->form() == TerminalText::Form::Utf8 && (line.rawOffsets || line.own)) {
    pieceUtf8(out, line, from, n);
    return;
  }
  const TextOrigin origin{forms_, line.number, from};
  s_.text->append(out, line.text + from, n, forms_ ? &origin : nullptr);
}

void InputPrinter::pieceUtf8(std::string& out, const Line& line, std::size_t from,
                             std::size_t n) const {
  if (line.own) {
    fileText_->appendUtf8(line.text + from, n, out);
    return;
  }
  if (line.rawOffsets) {
    // The input's own bytes of the characters, converted from its encoding alone.
    const uint32_t begin = line.rawOffsets[from], end = line.rawOffsets[from + n];
    fileText_->appendUtf8(line.raw + begin, end - begin, out);
    return;
  }
  const TextOrigin origin{forms_, line.number, from};
  TerminalText::appendUtf8(out, line.text + from, n, forms_ ? &origin : nullptr);
}

bool InputPrinter::flush(bool always) {
  if (outputFailed_) return false;
  if (always || lineBuffered_ || out_.size() >= kFlushSize) {
    part_.write(out_);
    out_.clear();
    if (part_.failed()) outputFailed_ = true;
  }
  return !outputFailed_;
}

void InputPrinter::settleSelected() {
  selected_ = summary_.selected;
  // Passing over binary files, an input that turned binary holds no selected line.
  if (passOverBinary_ && zeros_ && zeros_->binaryFrom(summary_.seenTo) != ZeroWatch::kText) {
    selected_ = 0;
  }
}

void InputPrinter::finishInput() {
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
