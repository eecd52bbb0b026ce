// POSIX side of the program start: the command line is split by the Windows rules and the
// program is looked up on PATH and started without a shell. A short-lived middle process
// starts it and exits at once, so the program never stays behind as the host's zombie.
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/posix_command_line.h"

extern char** environ;

namespace vorlex::platform {
namespace {

// What WinExec returns for a program that started.
constexpr uint32_t kStarted = 33;

// WinExec's error code for the reason a start failed.
uint32_t startError(int error) {
  switch (error) {
    case ENOENT:
    case ENAMETOOLONG:
    case ELOOP: return 2;    // file not found
    case ENOTDIR: return 3;  // path not found
    case EACCES:
    case EPERM: return 5;     // access denied
    case ENOEXEC: return 11;  // bad format
    default: return 0;        // out of memory or resources
  }
}

// Runs posix_spawnp in a middle process that reports its result through a pipe and exits.
int spawnThroughMiddle(char* const argv[], const posix_spawnattr_t* attributes) {
  int channel[2];
  if (pipe2(channel, O_CLOEXEC) != 0) return errno;
  const pid_t middle = fork();
  if (middle < 0) {
    const int error = errno;
    close(channel[0]);
    close(channel[1]);
    return error;
  }
  if (middle == 0) {
    pid_t program;
    const int result = posix_spawnp(&program, argv[0], nullptr, attributes, argv, environ);
    const ssize_t sent = write(channel[1], &result, sizeof result);
    _exit(sent == sizeof result ? 0 : 1);
  }
  close(channel[1]);
  int result = 0;
  ssize_t got;
  do {
    got = read(channel[0], &result, sizeof result);
  } while (got < 0 && errno == EINTR);
  if (got != sizeof result) result = ECHILD;
  close(channel[0]);
  while (waitpid(middle, nullptr, 0) < 0 && errno == EINTR) {
  }
  return result;
}

// Starts argv[0] from a middle process that reports posix_spawnp's result through a pipe
// and exits; the program is then a child of the system's reaper. The program starts with
// no blocked signals and default signal actions, whatever the host set for itself.
// Returns 0 or an errno.
int spawnDetached(char* const argv[]) {
  posix_spawnattr_t attributes;
  if (posix_spawnattr_init(&attributes) != 0) return ENOMEM;
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &all);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  const int result = spawnThroughMiddle(argv, &attributes);
  posix_spawnattr_destroy(&attributes);
  return result;
}

}  // namespace

uint32_t startProgram(const char* commandLine, const bool leadBytes[256]) {
  std::vector<std::string> args = splitCommandLine(commandLine, leadBytes);
  if (args[0].empty()) return startError(ENOENT);
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const int error = spawnDetached(argv.data());
  return error == 0 ? kStarted : startError(error);
}

}  // namespace vorlex::platform
