// Running the vorlex command for a test: arguments, an optional standard input and a
// locale; what it printed on standard output and standard error, and its exit status.
#pragma once

#include <string>
#include <vector>

namespace vorlex::test {

struct CommandResult {
  std::string out;
  std::string err;
  int status = -1;
};

CommandResult runCommand(const std::vector<std::string>& args, const std::string& input = "",
                         const std::string& locale = "C.UTF-8");

}  // namespace vorlex::test
