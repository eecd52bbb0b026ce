// CountPrinter: the command's printer of the forms that show no line, for one input:
// the count of selected lines (-c), the name of an input with or without them (-l, -L),
// or nothing at all (-q). It ends the search at the first selected line where that is
// all it needs to know.
#pragma once

#include <string>

#include "cli/print/input_printer.h"

namespace vorlex::cli {

class CountPrinter : public InputPrinter {
 public:
  // shown: the input's printed name.
  CountPrinter(const PrintSettings& settings, OutputPart& part, std::string shown,
               const InputFacts& facts);

  bool onLine(const ShownLine& line) override;
  bool wantsLineNumbers() const override { return forms_ && !fileText_; }
  // Only the number of lines counts, not their text.
  bool takesOwnLines() const override { return true; }
  bool needsMatches() const override { return false; }
  void finish() override;

 private:
  bool counting_;      // -c
  bool firstSettles_;  // -l, -L or -q: the first selected line settles what is printed
  bool withMatches_;
  bool withoutMatch_;
};

}  // namespace vorlex::cli
