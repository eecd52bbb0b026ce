// CommandPlan: the command's plan, everything made from the options before any input is
// read and shared by every input's search: the user's encoding, the search words, the
// engine's settings, the printers' settings, the input encoding asked for and standard
// output's identity. The command and its fuzz program build it alike.
#pragma once

#include <string>

#include "cli/args/options.h"
#include "cli/args/search_words.h"
#include "cli/print/input_printer.h"
#include "cli/print/terminal_text.h"
#include "decode/input_encoding.h"
#include "search/searcher.h"
#include "walk/file_system.h"

namespace vorlex::cli {

struct CommandPlan {
  const Options* options = nullptr;  // what the plan was built from; outlives it
  TerminalText text;
  SearchWords words;
  bool stdinUsed = false;  // -f - read standard input
  SearchSettings settings;
  PrintSettings print;
  InputEncoding encoding = InputEncoding::Auto;  // --input-encoding
  FileStatus output;    // standard output, to refuse reading it as an input
  std::string warning;  // a message to show, the search going on

  // Builds it from options (which must outlive it); false with a one-line message.
  // colour: whether --color is in force (auto has been decided by the caller).
  bool build(const Options& options, bool colour, std::string* error);
  // Prepares a searcher for the words; false with a one-line message (when error is not
  // null) when the engine refuses a term.
  bool prepare(Searcher& searcher, std::string* error) const;
};

}  // namespace vorlex::cli
