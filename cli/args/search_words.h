// The search words of the command: its terms (-e and the first operand) and words files
// (-f), converted to CP932 and cut into terms as grep cuts its patterns; and the messages
// for the terms the engine refuses.
#pragma once

#include <string>
#include <vector>

#include "cli/args/options.h"
#include "cli/print/terminal_text.h"
#include "search/searcher.h"

namespace vorlex::cli {

struct SearchWords {
  // The terms in CP932, as written: any number, of any length, none trimmed. An empty
  // term is kept out of them and sets everyLine.
  std::vector<std::string> terms;
  bool everyLine = false;  // an empty term was given: as in grep, every line matches

  // The terms one a line, as the library's words hold them (for --append-to).
  std::string joined() const;
};

// Builds the words; false with a one-line message. stdinUsed is set when a words file
// was standard input ("-f -"). As grep does, a term given with -e and a words file are
// cut into terms at each line feed (a words file's last line feed ends its last term).
bool buildSearchWords(const Options& options, const TerminalText& text, SearchWords* words,
                      std::string* error, bool* stdinUsed);

// The message for a term the engine refused: problem names the limit and the term of
// words.terms; text shows the term.
std::string termProblemText(const SearchWords& words, const TermProblem& problem,
                            const TerminalText& text);

}  // namespace vorlex::cli
