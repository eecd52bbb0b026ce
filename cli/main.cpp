// The vorlex command's entry: the arguments, --help and --version, usage errors.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/options.h"

int main(int argc, char** argv) {
  using namespace vorlex::cli;
  try {
    const std::vector<std::string> args(argv + 1, argv + argc);
    Options options;
    std::string error;
    if (!parseOptions(args, &options, &error)) {
      std::fprintf(stderr, "vorlex: %s (see vorlex --help)\n", error.c_str());
      return 2;
    }
    if (options.help) {
      std::fputs(kHelpText, stdout);
      return std::fflush(stdout) == 0 ? 0 : 2;
    }
    if (options.version) {
      std::fputs(kVersionText, stdout);
      return std::fflush(stdout) == 0 ? 0 : 2;
    }
    return runCommand(options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vorlex: %s\n", e.what());
    return 2;
  }
}
