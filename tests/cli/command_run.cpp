// The command run through fork and exec, with its three standard streams on pipes.
#include "cli/command_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace vorlex::test {

CommandResult runCommand(const std::vector<std::string>& args, const std::string& input,
                         const std::string& locale) {
  int in[2], out[2], err[2];
  if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
    setenv("LC_ALL", locale.c_str(), 1);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(VORLEX_CLI_PATH));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(VORLEX_CLI_PATH, argv.data());
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  close(err[1]);
  CommandResult r;
  std::size_t written = 0;
  if (input.empty()) {
    close(in[1]);
    in[1] = -1;
  }
  if (in[1] >= 0) {
    fcntl(in[1], F_SETFL, O_NONBLOCK);
    signal(SIGPIPE, SIG_IGN);  // the command may end before it has read everything
  }
  bool outOpen = true, errOpen = true;
  while (outOpen || errOpen) {
    pollfd fds[3] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}, {in[1], POLLOUT, 0}};
    poll(fds, in[1] >= 0 ? 3 : 2, -1);
    char chunk[65536];
    if (outOpen && (fds[0].revents & (POLLIN | POLLHUP))) {
      const ssize_t n = read(out[0], chunk, sizeof chunk);
      if (n > 0) r.out.append(chunk, static_cast<std::size_t>(n));
      else outOpen = false;
    }
    if (errOpen && (fds[1].revents & (POLLIN | POLLHUP))) {
      const ssize_t n = read(err[0], chunk, sizeof chunk);
      if (n > 0) r.err.append(chunk, static_cast<std::size_t>(n));
      else errOpen = false;
    }
    if (in[1] >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
      const ssize_t n = write(in[1], input.data() + written, input.size() - written);
      if (n > 0) written += static_cast<std::size_t>(n);
      if (n <= 0 || written == input.size()) {
        close(in[1]);
        in[1] = -1;
      }
    }
  }
  if (in[1] >= 0) close(in[1]);
  close(out[0]);
  close(err[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

}  // namespace vorlex::test
