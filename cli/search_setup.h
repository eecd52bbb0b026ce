// SearchSetup: everything a search of the command needs before it reads an input, made
// from the options: the user's encoding, the search words, the engine's settings and the
// plan every input's search shares. The command and its fuzz program build it alike.
#pragma once

#include <memory>
#include <string>

#include "cli/file_search.h"
#include "cli/options.h"
#include "cli/search_words.h"
#include "cli/terminal_text.h"
#include "search/searcher.h"

namespace vorlex::cli {

struct SearchSetup {
  TerminalText text;
  SearchWords words;
  bool stdinUsed = false;  // -f - read standard input
  SearchSettings settings;
  SearchPlan plan;
  std::string warning;  // a message to show, the search going on

  // Builds it from options (which must outlive it); false with a one-line message.
  // colour: whether --color is in force (auto has been decided by the caller).
  bool build(const Options& options, bool colour, std::string* error);
  // Prepares a searcher for the words; false with a one-line message (when error is not
  // null) when the engine refuses a term.
  bool prepare(Searcher& searcher, std::string* error) const;
};

}  // namespace vorlex::cli
