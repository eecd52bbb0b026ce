// A program run through fork and exec, with its three standard streams on pipes (or
// files), its peak memory taken from wait4.
#include "cli/command_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace vorlex::test {

namespace {

// What goes to standard input: the repeated text so many times, then the input.
class Feed {
 public:
  // An empty repeated text counts as no repeats; otherwise next() would offer 0 bytes and the
  // writing loop would close the pipe before sending input.
  explicit Feed(const RunSetting& s) : s_(s), left_(s.repeated.empty() ? 0 : s.repeats) {}
  bool done() const { return left_ == 0 && at_ == s_.input.size(); }
  const char* next(std::size_t* size) const {
    const std::string& text = left_ > 0 ? s_.repeated : s_.input;
    *size = text.size() - at_;
    return text.data() + at_;
  }
  // n must not exceed the size next() gave, since a text counts as finished only when at_ equals
  // its length. After each repeat at_ returns to 0, so the next copy, or input, starts at its
  // first byte.
  void advance(std::size_t n) {
    at_ += n;
    if (left_ > 0 && at_ == s_.repeated.size()) {
      at_ = 0;
      --left_;
    }
  }

 private:
  // Held by reference, so the setting must outlive the Feed.
  const RunSetting& s_;
  uint64_t left_;
  std::size_t at_ = 0;
};

}  // namespace

CommandResult runProgram(const std::string& path, const std::vector<std::string>& args,
                         const RunSetting& setting) {
  int in[2], out[2], err[2];
  if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    if (!setting.stdinFile.empty()) {
      const int fd = open(setting.stdinFile.c_str(), O_RDONLY);
      dup2(fd, 0);
      close(fd);
    } else {
      dup2(in[0], 0);
    }
    if (!setting.appendStdoutTo.empty()) {
      const int fd = open(setting.appendStdoutTo.c_str(), O_WRONLY | O_APPEND | O_CREAT, 0644);
      dup2(fd, 1);
      close(fd);
    } else {
      dup2(out[1], 1);
    }
    dup2(err[1], 2);
    // The standard streams now have their own copies. A write end of the input pipe left open here
    // would keep the program from ever seeing the end of its input.
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
    if (setting.closedStdin) close(0);
    setenv("LC_ALL", setting.locale.c_str(), 1);
    unsetenv("GREP_COLORS");
    unsetenv("GREP_COLOR");
    // Applied after the defaults above, so a test can set LC_ALL or GREP_COLORS itself.
    for (const auto& [name, value] : setting.environment) setenv(name.c_str(), value.c_str(), 1);
    // The files for standard input and output are already open, so their relative paths start from
    // the test's folder, not from this one.
    if (!setting.folder.empty() && chdir(setting.folder.c_str()) != 0) _exit(126);
    if (setting.addressSpaceLimit > 0) {
      const rlimit limit{static_cast<rlim_t>(setting.addressSpaceLimit),
                         static_cast<rlim_t>(setting.addressSpaceLimit)};
      setrlimit(RLIMIT_AS, &limit);
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(path.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(path.c_str(), argv.data());
    // Reached only when execvp fails; _exit leaves the stdio buffers copied from the test process
    // unflushed.
    _exit(127);
  }
  close(in[0]);
  // The reads below report the end of a stream only once no process holds its write end, this one
  // included.
  close(out[1]);
  close(err[1]);
  CommandResult r;
  Feed feed(setting);
  if (feed.done() || !setting.stdinFile.empty() || setting.closedStdin) {
    close(in[1]);
    in[1] = -1;
  } else {
    // A blocking write could wait for a program that is itself waiting for its full output pipe to
    // be read.
    fcntl(in[1], F_SETFL, O_NONBLOCK);
    signal(SIGPIPE, SIG_IGN);  // the program may end before it has read everything
  }
  bool outOpen = true, errOpen = true;
  while (outOpen || errOpen) {
    pollfd fds[3] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}, {in[1], POLLOUT, 0}};
    poll(fds, in[1] >= 0 ? 3 : 2, -1);
    char buffer[65536];
    // A closed pipe with nothing left in it may report POLLHUP alone; the read then returns 0 and
    // ends the stream.
    if (outOpen && (fds[0].revents & (POLLIN | POLLHUP))) {
      const ssize_t n = read(out[0], buffer, sizeof buffer);
      if (n > 0) r.out.append(buffer, static_cast<std::size_t>(n));
      else outOpen = false;
    }
    if (errOpen && (fds[1].revents & (POLLIN | POLLHUP))) {
      const ssize_t n = read(err[0], buffer, sizeof buffer);
      if (n > 0) r.err.append(buffer, static_cast<std::size_t>(n));
      else errOpen = false;
    }
    if (in[1] >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
      std::size_t size = 0;
      const char* data = feed.next(&size);
      const ssize_t n = write(in[1], data, size);
      if (n > 0) feed.advance(static_cast<std::size_t>(n));
      if (n <= 0 || feed.done()) {
        close(in[1]);
        in[1] = -1;
      }
    }
  }
  if (in[1] >= 0) close(in[1]);
  close(out[0]);
  close(err[0]);
  int status = 0;
  rusage usage{};
  // Waiting comes after the outputs are drained, because a program stuck on a full pipe would
  // never exit.
  wait4(pid, &status, 0, &usage);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.peakKilobytes = usage.ru_maxrss;
  return r;
}

CommandResult runCommand(const std::vector<std::string>& args, const std::string& input,
                         const std::string& locale) {
  RunSetting setting;
  setting.input = input;
  setting.locale = locale;
  return runProgram(VORLEX_CLI_PATH, args, setting);
}

CommandResult runCommand(const std::vector<std::string>& args, const RunSetting& setting) {
  return runProgram(VORLEX_CLI_PATH, args, setting);
}

CommandResult runGrep(const std::vector<std::string>& args, const RunSetting& setting) {
  return runProgram("grep", args, setting);
}

}  // namespace vorlex::test
