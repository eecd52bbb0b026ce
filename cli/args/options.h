// The command line of the vorlex command. Every option that grep has keeps grep's letter,
// long name and meaning; the options of vorlex's own are long ones, or letters that grep
// leaves free (-K, -W, -j).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "walk/walk_options.h"

namespace vorlex::cli {

enum class ColorMode { Never, Always, Auto };
enum class BinaryFiles { Binary, Text, WithoutMatch };  // --binary-files, -a, -I
enum class NameMode { Default, Always, Never };         // -H, -h
// -d, -r and -D take DirectoryAction and DeviceAction, --include and --exclude FileGlob
// (walk/walk_options.h).

struct Options {
  std::vector<std::string> terms;      // -e TERM, or the first operand
  std::vector<std::string> wordFiles;  // -f WORDS_FILE ("-": standard input)
  std::vector<std::string> files;      // the operands after the terms
  bool patternDialect = false;         // -K
  int32_t flags = 0;                   // -i, -W, --kana, --flags, ...
  bool romaji = false;                 // --romaji
  std::string romajiDictionary;        // --romaji-dictionary; empty: the default
  bool wordRegexp = false;             // -w
  bool lineRegexp = false;             // -x
  bool invert = false;                 // -v

  NameMode names = NameMode::Default;
  bool lineNumbers = false;         // -n
  bool count = false;               // -c
  bool filesWithMatches = false;    // -l
  bool filesWithoutMatch = false;   // -L
  bool quiet = false;               // -q
  bool noMessages = false;          // -s
  bool onlyMatching = false;        // -o
  bool nullAfterName = false;       // -Z
  bool byteOffset = false;          // -b
  bool initialTab = false;          // -T
  bool nullData = false;            // -z: lines end in zero bytes
  bool json = false;                // --json
  bool column = false;              // --column (and --vimgrep): the first match's column
  bool vimgrep = false;             // --vimgrep: a line printed for each match
  bool crlf = false;                // --crlf: a CR before the line feed ends the line too
  bool lineBuffered = false;        // --line-buffered
  int64_t maxCount = -1;            // -m; -1: no limit
  int64_t after = -1, before = -1;  // -A, -B, or -C and -NUM where those leave a side; -1: none
  int64_t context = -1;             // -C, -NUM: the sides -A and -B do not give
  std::string groupSeparator = "--";
  bool groupSeparators = true;  // --no-group-separator clears it
  std::string label;            // --label: the name of standard input
  ColorMode color = ColorMode::Never;

  DirectoryAction directories = DirectoryAction::Read;
  DeviceAction devices = DeviceAction::ReadNamed;
  bool dereference = false;  // -R
  bool hidden = false;       // --hidden
  BinaryFiles binaryFiles = BinaryFiles::Binary;
  std::vector<FileGlob> fileGlobs;       // --include, --exclude, --include-from, ...
  std::vector<std::string> excludeDirs;  // --exclude-dir
  std::vector<std::string> ignoreFiles;  // --ignore-files: the names of the ignore files
                                         // honoured in a tree; empty: none (--no-ignore)
  bool searchZip = false;                // --search-zip: compressed files decompressed
  int jobs = 0;                          // -j; 0: one per processor

  std::string encoding;       // --encoding; empty: the locale's
  std::string inputEncoding;  // --input-encoding; empty: auto
  bool showEncoding = false;  // --show-encoding
  std::string appendTo;       // --append-to

  bool help = false;
  bool version = false;
  std::vector<std::string> warnings;  // to show before the search (-u is obsolete)
};

// Reads the arguments after the program name; false with a one-line message when they
// are wrong.
bool parseOptions(const std::vector<std::string>& args, Options* options, std::string* error);

// Replaces each --exclude-from and --include-from by the globs its file holds (one a
// line, as grep reads them: blanks at a line's end dropped, empty lines skipped), in
// place; false with "FILE: reason" when a file cannot be read.
bool readGlobFiles(Options* options, std::string* error);

// Reads a CompareFlags value, decimal or 0x hexadecimal, of the bits knownFlagBitsText names;
// false when it is not one.
bool parseFlags(const std::string& text, int32_t* flags);
// The bits parseFlags takes, as runs of neighbouring bits ("0x01-0x40, 0x100, ..."), for
// the message that refuses others.
std::string knownFlagBitsText();

extern const char* const kHelpText;
extern const char* const kVersionText;

}  // namespace vorlex::cli
