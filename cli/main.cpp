// The vorlex command's entry: the arguments (on Windows read as UTF-16 from the system
// and kept in UTF-8), --help and --version, usage errors.
#include <cerrno>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "cli/args/messages.h"
#include "cli/args/options.h"
#include "cli/run/command.h"
#include "walk/file_system.h"

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>

#include "platform/wide_text.h"
#endif

namespace {

std::vector<std::string> arguments(int argc, char** argv) {
#ifdef _WIN32
  // The narrow arguments are in the ANSI code page and lose every character it lacks.
  (void)argc;
  (void)argv;
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> args;
  for (int i = 1; wide && i < count; ++i) args.push_back(vorlex::platform::fromWide(wide[i]));
  if (wide) LocalFree(wide);
  return args;
#else
  return std::vector<std::string>(argv + 1, argv + argc);
#endif
}

// Prints --help's or --version's text; a failed write is named as grep names it.
int printText(const char* text) {
  errno = 0;
  std::fputs(text, stdout);
  const bool failed = std::fflush(stdout) != 0 || std::ferror(stdout);
  if (!failed) return 0;
  const int error = errno ? errno : EIO;
  std::fprintf(
      stderr, "vorlex: %s\n",
      vorlex::cli::translatedFormat("write error: %s", vorlex::errorText(error).c_str()).c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace vorlex::cli;
  initMessages();
  try {
    const std::vector<std::string> args = arguments(argc, argv);
    Options options;
    std::string error;
    const bool parsed = parseOptions(args, &options, &error);
    for (const std::string& warning : options.warnings)
      std::fprintf(stderr, "vorlex: %s\n", warning.c_str());
    if (!parsed) {
      std::fprintf(stderr, _("vorlex: %s (see vorlex --help)\n"), error.c_str());
      return 2;
    }
    if (options.help) return printText(translateParagraphs(kHelpText).c_str());
    if (options.version) return printText(kVersionText);
    return runCommand(options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vorlex: %s\n", e.what());
    return 2;
  }
}
