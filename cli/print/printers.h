// The printer of one input for the command's options: counts and names (-c, -l, -L,
// -q), JSON records (--json), or the standard lines.
#pragma once

#include <memory>
#include <string>

#include "cli/print/input_printer.h"

namespace vorlex::cli {

// shown: the input's printed name. settings, part and what facts points to must outlive
// the printer.
std::unique_ptr<InputPrinter> makePrinter(const PrintSettings& settings, OutputPart& part,
                                          std::string shown, const InputFacts& facts);

}  // namespace vorlex::cli
