// The vorlex command: builds the search words from the terms and words files, sets the
// library's mode words from the options, and runs the line search over every file.
#pragma once

#include "cli/options.h"

namespace vorlex::cli {

// The exit status: 0 when some line was found, 1 when none was, 2 after an error (each
// reported on standard error as "vorlex: NAME: reason").
int runCommand(const Options& options);

}  // namespace vorlex::cli
