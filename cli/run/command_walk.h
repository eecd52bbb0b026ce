// The command's use of the walk (walk/file_walk.h): the walk's share of its options and
// the messages it prints for the problems the walk reports.
#pragma once

#include <string>

#include "cli/args/options.h"
#include "walk/file_walk.h"

namespace vorlex::cli {

WalkOptions walkOptionsOf(const Options& o);

// The message for a problem ("NAME: reason", or the warning of a folder loop), without
// the program's name; empty when -s silences it.
std::string walkMessage(const WalkProblem& problem, const Options& o);

}  // namespace vorlex::cli
