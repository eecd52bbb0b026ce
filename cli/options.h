// The command line of the vorlex command: grep's habits for the options, terms and files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vorlex::cli {

struct Options {
  std::vector<std::string> terms;      // -e TERM, or the first operand
  std::vector<std::string> wordFiles;  // -f WORDS_FILE
  std::vector<std::string> files;      // none: standard input
  bool fileNames = false;              // -H
  bool noFileNames = false;            // -h
  bool lineNumbers = false;            // -n
  bool count = false;                  // -c
  bool pattern = false;                // -P
  bool onlyMatching = false;           // -o
  int32_t flags = 0;                   // -i, -W, --flags
  std::string encoding;                // --encoding; empty: the locale's
  std::string appendTo;                // --append-to
  bool help = false;
  bool version = false;
};

// Reads the arguments after the program name; false with a message when they are wrong.
bool parseOptions(const std::vector<std::string>& args, Options* options, std::string* error);

// Reads a CompareFlags value, decimal or 0x hexadecimal; false when it is none.
bool parseFlags(const std::string& text, int32_t* flags);

extern const char* const kHelpText;
extern const char* const kVersionText;

}  // namespace vorlex::cli
