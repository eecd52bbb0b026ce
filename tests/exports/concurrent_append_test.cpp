// Two host processes that append the hits of their searches to one output file at the
// same moment: every hit reaches the file whole, and none is lost. The hits are longer
// than 4096 bytes (a 4094-byte line with its line number), the size at which a buffered
// file would hand one hit to the system in two writes.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#endif

#include "support/temp_folder.h"

namespace vorlex::test {
namespace {

constexpr int kLinesPerHost = 1500;
constexpr std::size_t kLineLength = 4094;

// Line seq of the host whose lines carry tag: "hit ", the tag, six digits, a space, and
// the tag repeated up to kLineLength bytes.
std::string hostLine(char tag, int seq) {
  char head[32];
  std::snprintf(head, sizeof head, "hit %c%06d ", tag, seq);
  std::string line(head);
  line.resize(kLineLength, tag);
  return line;
}

std::string hostInput(char tag) {
  std::string text;
  for (int seq = 1; seq <= kLinesPerHost; ++seq) text += hostLine(tag, seq) + "\n";
  return text;
}

// The folder of the running test program, where the build puts append_host too.
std::string programFolder() {
#ifdef _WIN32
  char path[MAX_PATH];
  const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string s(path, n);
#else
  char path[4096];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path);
  std::string s(path, n > 0 ? static_cast<std::size_t>(n) : 0);
#endif
  const std::size_t slash = s.find_last_of("/\\");
  return slash == std::string::npos ? std::string(".") : s.substr(0, slash);
}

// Starts every command line at once and waits for all of them; their exit statuses, or
// -1 for one that could not be started.
std::vector<int> runTogether(const std::vector<std::vector<std::string>>& commands) {
  std::vector<int> statuses(commands.size(), -1);
#ifdef _WIN32
  std::vector<HANDLE> processes(commands.size(), nullptr);
  for (std::size_t i = 0; i < commands.size(); ++i) {
    std::string line;
    for (const std::string& arg : commands[i]) line += (line.empty() ? "\"" : " \"") + arg + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                       &info)) {
      CloseHandle(info.hThread);
      processes[i] = info.hProcess;
    }
  }
  for (std::size_t i = 0; i < commands.size(); ++i) {
    if (!processes[i]) continue;
    DWORD code = 0;
    if (WaitForSingleObject(processes[i], INFINITE) == WAIT_OBJECT_0 &&
        GetExitCodeProcess(processes[i], &code)) {
      statuses[i] = static_cast<int>(code);
    }
    CloseHandle(processes[i]);
  }
#else
  std::vector<pid_t> children(commands.size(), -1);
  for (std::size_t i = 0; i < commands.size(); ++i) {
    std::vector<char*> argv;
    for (const std::string& arg : commands[i]) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0) children[i] = pid;
  }
  for (std::size_t i = 0; i < commands.size(); ++i) {
    int status = 0;
    if (children[i] > 0 && waitpid(children[i], &status, 0) == children[i] && WIFEXITED(status)) {
      statuses[i] = WEXITSTATUS(status);
    }
  }
#endif
  return statuses;
}

TEST(ConcurrentAppend, TwoHostsSearchingIntoOneFileLoseAndTearNoHit) {
  TempFolder folder;
  const std::string inputA = folder.write("a.txt", hostInput('a'));
  const std::string inputB = folder.write("b.txt", hostInput('b'));
  const std::string output = folder.path("hits.txt");
  const std::string readyA = folder.path("ready-a"), readyB = folder.path("ready-b");
#ifdef _WIN32
  const std::string host = programFolder() + "\\append_host.exe";
#else
  const std::string host = programFolder() + "/append_host";
#endif
  const std::vector<int> statuses = runTogether({{host, readyA, readyB, inputA, output, "hit"},
                                                 {host, readyB, readyA, inputB, output, "hit"}});
  ASSERT_EQ(statuses, (std::vector<int>{0, 0})) << host;

  // Each hit is "%5d " and the line; the two hosts' hits may come in any mix.
  const std::string written = readFile(output);
  std::vector<bool> seen(2 * kLinesPerHost + 2, false);
  int whole = 0, torn = 0;
  std::size_t start = 0;
  while (start < written.size()) {
    std::size_t end = written.find('\n', start);
    if (end == std::string::npos) end = written.size();
    const std::string hit = written.substr(start, end - start);
    start = end + 1;
    char tag = 0;
    int seq = 0, number = 0;
    if (hit.size() == 6 + kLineLength &&
        std::sscanf(hit.c_str(), "%5d hit %c%6d", &number, &tag, &seq) == 3 &&
        (tag == 'a' || tag == 'b') && seq == number && seq >= 1 && seq <= kLinesPerHost) {
      char prefix[16];
      std::snprintf(prefix, sizeof prefix, "%5d ", seq);
      if (hit == prefix + hostLine(tag, seq)) {
        const std::size_t slot = (tag == 'a' ? 0 : kLinesPerHost) + static_cast<std::size_t>(seq);
        EXPECT_FALSE(seen[slot]) << "twice: " << tag << seq;
        seen[slot] = true;
        ++whole;
        continue;
      }
    }
    ++torn;
  }
  EXPECT_EQ(torn, 0);
  EXPECT_EQ(whole, 2 * kLinesPerHost) << "hits lost";
  EXPECT_EQ(written.size(), 2u * kLinesPerHost * (6 + kLineLength + 1));
}

}  // namespace
}  // namespace vorlex::test
