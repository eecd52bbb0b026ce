// LinePrinter: the command's printer of grep's standard lines for one input: selected
// and context lines in grep's forms (file:12:345:text, file-13-text, "--" between
// groups, --color, -o, -b, -T, -z, -Z, --column, --vimgrep), as the engine's selection
// hands them on. Its text goes to the input's part of the ordered output.
#pragma once

#include <cstdint>
#include <string>

#include "cli/print/input_printer.h"

namespace vorlex::cli {

class LinePrinter : public InputPrinter {
 public:
  // shown: the input's printed name.
  LinePrinter(const PrintSettings& settings, OutputPart& part, std::string shown,
              const InputFacts& facts);

  bool onLine(const ShownLine& line) override;
  bool onBreak() override;
  bool wantsLineNumbers() const override;
  bool takesOwnLines() const override { return printsOwnLines(); }
  // Lines are printed whole unless every match is shown (colour, -o, --column).
  bool needsMatches() const override { return s_.eachMatch; }
  void finish() override;

 private:
  // The column of line.text[at] in the printed line, from 1.
  std::size_t column(const Line& line, std::size_t at) const;
  void printColumn(const Line& line, std::size_t at);
  void printLine(const Line& line, bool selectedLine);
  // The name, number and offset before a printed line or match of length bytes.
  void head(char separator, uint64_t number, uint64_t offset, std::size_t length);
  void number(uint64_t value, const std::string& color, char separator);
  // Ends a printed line with end, or with a zero byte under -z.
  void endLine(const char* end);
  void body(const Line& line, bool selectedLine);
  // piece() into the output, handed on in parts when it is long.
  void pieceOut(const Line& line, std::size_t from, std::size_t n);

  // What the options ask of the printed lines.
  bool lineNumbers_;
  bool byteOffsets_;
  bool initialTab_;
  bool onlyMatching_;
  bool columns_;
  bool vimgrep_;
  bool nullData_;
  int offsetWidth_ = 0;  // the least width of numbers and offsets (-T)
  // The line between groups (coloured, with its line end); empty: none is printed.
  std::string separator_;
};

}  // namespace vorlex::cli
