// The search words of the command: its terms (-e and the first operand) and words files
// (-f), converted to CP932 and joined one term a line, as the engine takes them; and the
// checks that refuse what the engine would silently never match.
#pragma once

#include <string>

#include "cli/options.h"
#include "cli/terminal_text.h"

namespace vorlex::cli {

struct SearchWords {
  std::string cp932;       // the words, one term a line
  bool everyLine = false;  // an empty term was given: as in grep, every line matches
};

// Builds the words; false with a one-line message. stdinUsed is set when a words file
// was standard input ("-f -").
bool buildSearchWords(const Options& options, const TerminalText& text, SearchWords* words,
                      std::string* error, bool* stdinUsed);

// Checks the terms as the engine will split them: a term of more than 8190 characters,
// and in the pattern dialect a malformed pattern, one longer than 255 bytes or of more
// than 60 parts is refused. false with a
// one-line message; warning is set when more than 60 terms were given (only the first
// 60 are used). text shows the terms in messages.
bool checkTerms(const std::string& words, int32_t flags, bool patternDialect,
                const TerminalText& text, std::string* error, std::string* warning);

}  // namespace vorlex::cli
