// Running a program for a test under Windows (the tests run under Wine): its command line
// in UTF-16, standard input the device nul, standard output and standard error read to
// their ends side by side (so that neither pipe can fill and stop the program).
#pragma once

#ifdef _WIN32

#include <string>
#include <vector>

namespace vorlex::test {

struct ProgramOutcome {
  std::string out, err;
  unsigned long status = 0xFFFFFFFF;  // the exit code; 0xFFFFFFFF when it did not start
};

// UTF-8 text as UTF-16.
std::wstring wideOf(const std::string& utf8);

// A path as the build gives it (a Unix path under Wine) as Windows names it: on drive Z:,
// with backslashes. Other paths stay as they are.
std::string windowsPath(const std::string& path);

// One argument quoted for a command line, so that the C runtime reads it back as it was.
std::wstring quotedArgument(const std::wstring& argument);

// Runs program (a Windows path) with the arguments (each quoted here) in folder (empty:
// the test's own). Fails the test calling it when the program does not start.
ProgramOutcome runWindowsProgram(const std::string& program,
                                 const std::vector<std::wstring>& arguments,
                                 const std::wstring& folder = L"");
// The same with a command line written by the caller (arguments quoted as it wants them).
ProgramOutcome runWindowsProgram(const std::string& program, const std::wstring& commandLine,
                                 const std::wstring& folder = L"");

}  // namespace vorlex::test

#endif
