// Programs run through CreateProcessW with their output on two pipes; standard error is
// drained on a thread of its own while this one drains standard output.
#include "support/windows_program.h"

#ifdef _WIN32

#include <windows.h>
#include <gtest/gtest.h>

#include <thread>

namespace vorlex::test {

namespace {

// Reads until ReadFile fails, which for a pipe happens once its last write handle is closed and
// the buffered bytes are gone.
std::string drain(HANDLE h) {
  std::string text;
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(h, buffer, sizeof buffer, &got, nullptr) && got > 0) text.append(buffer, got);
  return text;
}

}  // namespace

std::wstring wideOf(const std::string& utf8) {
  if (utf8.empty()) return {};
  // The first call only measures. The length is passed explicitly, so no terminating zero is
  // counted and w has exactly n units.
  const int n =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring w(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &w[0], n);
  return w;
}

std::string windowsPath(const std::string& path) {
  if (path.empty() || path[0] != '/') return path;
  std::string p = "Z:" + path;
  for (char& c : p) c = c == '/' ? '\\' : c;
  return p;
}

// Backslashes count only before a quote: 2n before one stand for n, and the quote itself
// is escaped by one more.
std::wstring quotedArgument(const std::wstring& argument) {
  std::wstring q = L"\"";
  std::size_t backslashes = 0;
  for (wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Doubles the waiting backslashes and adds one for the quote: one backslash and a quote become
    // three backslashes and a quote. Before other characters the run is written unchanged.
    if (c == L'"') backslashes = 2 * backslashes + 1;
    q.append(backslashes, L'\\');
    backslashes = 0;
    q += c;
  }
  q.append(2 * backslashes, L'\\');
  return q + L"\"";
}

ProgramOutcome runWindowsProgram(const std::string& program,
                                 const std::vector<std::wstring>& arguments,
                                 const std::wstring& folder) {
  std::wstring line;
  // An empty argument still gives two quotes, so line is empty only before the first argument.
  for (const std::wstring& a : arguments) line += (line.empty() ? L"" : L" ") + quotedArgument(a);
  return runWindowsProgram(program, line, folder);
}

ProgramOutcome runWindowsProgram(const std::string& program, const std::wstring& commandLine,
                                 const std::wstring& folder) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE outRead, outWrite, errRead, errWrite;
  CreatePipe(&outRead, &outWrite, &inherit, 0);
  CreatePipe(&errRead, &errWrite, &inherit, 0);
  // The program inherits every inheritable handle, so the read ends are taken out and stay with
  // the test alone.
  SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(errRead, HANDLE_FLAG_INHERIT, 0);
  HANDLE in =
      CreateFileW(L"nul", GENERIC_READ, FILE_SHARE_READ, &inherit, OPEN_EXISTING, 0, nullptr);
  STARTUPINFOW start{};
  start.cb = sizeof start;
  start.dwFlags = STARTF_USESTDHANDLES;
  start.hStdInput = in;
  start.hStdOutput = outWrite;
  start.hStdError = errWrite;
  // With no application name given, CreateProcessW takes the program from the first quoted word.
  // It may write into the line, hence a modifiable string.
  std::wstring line = quotedArgument(wideOf(windowsPath(program))) + L" " + commandLine;
  PROCESS_INFORMATION process{};
  ProgramOutcome r;
  const BOOL started = CreateProcessW(nullptr, &line[0], nullptr, nullptr, TRUE, 0, nullptr,
                                      folder.empty() ? nullptr : folder.c_str(), &start, &process);
  // Taken before the CloseHandle calls, which could replace the error.
  const DWORD error = GetLastError();
  // While this process holds a write end, the pipe never ends and drain would wait forever.
  CloseHandle(outWrite);
  CloseHandle(errWrite);
  CloseHandle(in);
  if (started) {
    std::thread errors([&] { r.err = drain(errRead); });
    r.out = drain(outRead);
    // The join finishes r.err before r is returned.
    errors.join();
    WaitForSingleObject(process.hProcess, INFINITE);
    GetExitCodeProcess(process.hProcess, &r.status);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
  } else {
    ADD_FAILURE() << program << " does not start: " << error;
  }
  CloseHandle(outRead);
  CloseHandle(errRead);
  return r;
}

}  // namespace vorlex::test

#endif
