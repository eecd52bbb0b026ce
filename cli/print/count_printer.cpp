// Counts and names of inputs.
#include "cli/print/count_printer.h"

namespace vorlex::cli {

CountPrinter::CountPrinter(const PrintSettings& settings, OutputPart& part, std::string shown,
                           const InputFacts& facts)
    : InputPrinter(settings, part, std::move(shown), facts), counting_(o_.count),
      firstSettles_(o_.quiet || o_.filesWithMatches || o_.filesWithoutMatch),
      withMatches_(o_.filesWithMatches), withoutMatch_(o_.filesWithoutMatch) {
  // A binary input's lines are counted as any (its zero bytes end lines).
  selection_.binary = BinaryRule::Text;
}

bool CountPrinter::onLine(const ShownLine& /*line*/) { return counting_ && !firstSettles_; }

void CountPrinter::finish() {
  settleSelected();
  if (counting_) {
    if (s_.names) name(':');
    out_ += std::to_string(selected_);
    out_ += ownEnd();
  } else if ((withMatches_ && selected_ > 0) || (withoutMatch_ && selected_ == 0)) {
    name('\n');
  }
  finishInput();
}

}  // namespace vorlex::cli
