// The walk's options and messages as the command gives and prints them.
#include "cli/run/command_walk.h"

#include "cli/args/messages.h"
#include "walk/file_system.h"

namespace vorlex::cli {

// Hands the walk its share of the command's options and words the problems it reports. An empty
// label leaves the walk's own name for standard input in place.
WalkOptions walkOptionsOf(const Options& o) {
  WalkOptions w;
  w.directories = o.directories;
  w.devices = o.devices;
  w.dereference = o.dereference;
  w.hidden = o.hidden;
  w.fileGlobs = o.fileGlobs;
  w.excludeDirs = o.excludeDirs;
  w.ignoreFiles = o.ignoreFiles;
  if (!o.label.empty()) w.standardInputName = o.label;
  return w;
}

std::string walkMessage(const WalkProblem& problem, const Options& o) {
  if (problem.kind == WalkProblem::Kind::Loop)
    return translatedFormat("%s: warning: recursive directory loop", problem.shown.c_str());
  // Tested after the loop case, so -s silences errors but not the loop warning.
  if (o.noMessages) return std::string();
  return problem.shown + ": " + errorText(problem.error);
}

}  // namespace vorlex::cli
