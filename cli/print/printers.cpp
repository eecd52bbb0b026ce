// Choosing the printer of an input.
#include "cli/print/printers.h"

#include "cli/print/count_printer.h"
#include "cli/print/json_printer.h"
#include "cli/print/line_printer.h"

namespace vorlex::cli {

// Tests the options in order and builds the first printer that fits: counts, names and quiet come
// before JSON, so -c with --json gives a CountPrinter.
std::unique_ptr<InputPrinter> makePrinter(const PrintSettings& settings, OutputPart& part,
                                          std::string shown, const InputFacts& facts) {
  // settings.options must point to live options here, before a printer exists.
  const Options& o = *settings.options;
  if (o.count || o.filesWithMatches || o.filesWithoutMatch || o.quiet)
    return std::make_unique<CountPrinter>(settings, part, std::move(shown), facts);
  if (o.json) return std::make_unique<JsonPrinter>(settings, part, std::move(shown), facts);
  return std::make_unique<LinePrinter>(settings, part, std::move(shown), facts);
}

}  // namespace vorlex::cli
