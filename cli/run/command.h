// The vorlex command: builds the search words from the terms and words files, walks the
// inputs and searches them side by side with the engine, printing as grep prints.
#pragma once

#include "cli/args/options.h"

namespace vorlex::cli {

// The exit status, as grep's: 0 when some line was selected, 1 when none was, 2 after
// an error (each reported on standard error as "vorlex: NAME: reason"), even when lines
// were selected; with -q a selected line gives 0 whatever else happened.
int runCommand(const Options& options);

}  // namespace vorlex::cli
