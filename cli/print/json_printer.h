// JsonPrinter: the command's printer of --json for one input: ripgrep's JSON Lines
// records (begin, match, context, end) of the lines the engine's selection hands on,
// each with its offset in the printed text, and the counts of the input's end record.
#pragma once

#include <cstdint>
#include <string>

#include "cli/print/input_printer.h"

namespace vorlex::cli {

class JsonPrinter : public InputPrinter {
 public:
  // shown: the input's printed name.
  JsonPrinter(const PrintSettings& settings, OutputPart& part, std::string shown,
              const InputFacts& facts);

  bool onLine(const ShownLine& line) override;
  bool wantsLineNumbers() const override { return true; }
  void finish() override;

 private:
  void record(const Line& line, bool selectedLine);

  int64_t startNanos_ = 0;
  uint64_t selectedSeen_ = 0;
  uint64_t searchEnd_ = 0;  // where the line that reached -m ended in the printed text
};

}  // namespace vorlex::cli
