// Running the vorlex command (or grep, to compare with) for a test: arguments, what goes
// to standard input, the locale, the environment and the working folder; what it printed
// on standard output and standard error, its exit status and its peak memory.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vorlex::test {

struct CommandResult {
  std::string out;
  std::string err;
  int status = -1;         // the exit status, or -1 when a signal ended the program
  long peakKilobytes = 0;  // maximum resident set size
};

struct RunSetting {
  std::string input;     // written to standard input
  std::string repeated;  // written before input, repeats times
  uint64_t repeats = 0;
  std::string locale = "C.UTF-8";  // LC_ALL
  std::string folder;              // the working folder; empty: the test's
  std::vector<std::pair<std::string, std::string>> environment;
  std::string stdinFile;       // standard input opened from this path instead
  bool closedStdin = false;    // standard input closed
  std::string appendStdoutTo;  // standard output appended to this file instead
  long addressSpaceLimit = 0;  // bytes; 0: none
};

// The program at path (VORLEX_CLI_PATH for the command, "grep" is looked up in PATH).
CommandResult runProgram(const std::string& path, const std::vector<std::string>& args,
                         const RunSetting& setting);

CommandResult runCommand(const std::vector<std::string>& args, const std::string& input = "",
                         const std::string& locale = "C.UTF-8");
CommandResult runCommand(const std::vector<std::string>& args, const RunSetting& setting);
CommandResult runGrep(const std::vector<std::string>& args, const RunSetting& setting);

}  // namespace vorlex::test
