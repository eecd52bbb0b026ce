// OpenShell: a program that exists starts (and is seen to run: it makes a file), one that
// does not gives WinExec's "file not found", and the command line is built and split as
// a Windows program would see it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "temp_folder.h"
#include "vorlex32.h"

#ifndef _WIN32
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include <cerrno>
#endif

namespace {

constexpr int32_t kStarted = 33;
constexpr int32_t kFileNotFound = 2;

// The program runs on its own; wait (generously) until the file it makes shows up.
bool appears(const std::string& name) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!std::filesystem::exists(name)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

#ifdef _WIN32
using OpenShellTest = TempFolder;
#else
// The started programs outlive the short-lived process that starts them and pass to the
// nearest reaper. The test program makes itself that reaper and collects them after each
// test, so no test leaves a zombie behind.
class OpenShellTest : public TempFolder {
 protected:
  static void SetUpTestSuite() { prctl(PR_SET_CHILD_SUBREAPER, 1); }
  void TearDown() override {
    while (waitpid(-1, nullptr, 0) > 0 || errno == EINTR) {
    }
    TempFolder::TearDown();
  }
};
#endif

TEST_F(OpenShellTest, AProgramThatCannotBeFoundGivesFileNotFound) {
  EXPECT_EQ(OpenShell("vorlex-no-such-program", ""), kFileNotFound);
  EXPECT_EQ(OpenShell("vorlex-no-such-program", nullptr), kFileNotFound);
  EXPECT_EQ(OpenShell(path("missing/program").c_str(), "a b"), kFileNotFound);
}

// An empty command makes a line that starts with the space: no program name.
TEST_F(OpenShellTest, AnEmptyCommandStartsNothing) {
  EXPECT_EQ(OpenShell(nullptr, nullptr), kFileNotFound);
  EXPECT_EQ(OpenShell("", "vorlex-no-such-program"), kFileNotFound);
}

#ifdef _WIN32
TEST_F(OpenShellTest, AProgramThatExistsStarts) {
  const std::string marker = path("started.txt");
  EXPECT_EQ(OpenShell("cmd", ("/c echo started> " + quoted(marker)).c_str()), kStarted);
  EXPECT_TRUE(appears(marker));
}
#else
TEST_F(OpenShellTest, AProgramThatExistsStarts) {
  const std::string marker = path("started.txt");
  EXPECT_EQ(OpenShell("touch", marker.c_str()), kStarted);
  EXPECT_TRUE(appears(marker));
}

TEST_F(OpenShellTest, EmptyArgumentsRunTheCommandAlone) {
  EXPECT_EQ(OpenShell("true", ""), kStarted);
  EXPECT_EQ(OpenShell("true", nullptr), kStarted);
}

// Quotes group an argument; a trail byte 0x5C before the closing quote is part of its
// character ("表" is 0x95 0x5C), not a backslash escaping the quote.
TEST_F(OpenShellTest, ArgumentsAreSplitByTheWindowsRules) {
  const std::string spaced = path("with space.txt");
  const std::string japanese = path("x\x95\x5c");
  EXPECT_EQ(OpenShell("touch", (quoted(spaced) + " " + quoted(japanese)).c_str()), kStarted);
  EXPECT_TRUE(appears(spaced));
  EXPECT_TRUE(appears(japanese));
  EXPECT_FALSE(exists(path("with")));
}

// The host's blocked and ignored signals are its own: the program starts without them.
TEST_F(OpenShellTest, TheProgramStartsWithDefaultSignals) {
  sigset_t blocked, previous;
  sigemptyset(&blocked);
  sigaddset(&blocked, SIGUSR2);
  pthread_sigmask(SIG_BLOCK, &blocked, &previous);
  struct sigaction ignore = {}, previousAction;
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGUSR1, &ignore, &previousAction);

  const std::string report = path("signals.txt");
  const std::string script = "grep -E '^Sig(Blk|Ign)' /proc/self/status > '" + report +
                             ".part' && mv '" + report + ".part' '" + report + "'";
  EXPECT_EQ(OpenShell("sh", ("-c " + quoted(script)).c_str()), kStarted);

  sigaction(SIGUSR1, &previousAction, nullptr);
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  ASSERT_TRUE(appears(report));
  unsigned long long blockedMask = ~0ull, ignoredMask = ~0ull;
  ASSERT_EQ(std::sscanf(readFile(report).c_str(), "SigBlk: %llx SigIgn: %llx", &blockedMask,
                        &ignoredMask),
            2);
  EXPECT_EQ(blockedMask, 0u);
  EXPECT_EQ(ignoredMask & (1ull << (SIGUSR1 - 1)), 0u);
}

// A command that fills a whole TextBuf leaves no room for the space: it runs alone, and the
// arguments are never run as a command of their own.
TEST_F(OpenShellTest, ACommandWithoutRoomForArgumentsRunsAlone) {
  const std::string argumentsMarker = path("arguments-ran.txt");
  const std::string commandMarker = path("command-ran.txt");
  EXPECT_EQ(OpenShell(std::string(32766, 'x').c_str(), ("touch " + argumentsMarker).c_str()),
            kFileNotFound);
  EXPECT_EQ(OpenShell(("touch " + commandMarker).c_str(), std::string(32766, 'y').c_str()),
            kStarted);
  EXPECT_TRUE(appears(commandMarker));
  EXPECT_FALSE(exists(argumentsMarker));
}

// A command longer than a TextBuf holds starts nothing: not its arguments in its place.
TEST_F(OpenShellTest, ACommandTooLongToHoldStartsNothing) {
  const std::string argumentsMarker = path("arguments-of-long-command.txt");
  EXPECT_EQ(OpenShell(std::string(32767, 'x').c_str(), ("touch " + argumentsMarker).c_str()), 0);
  EXPECT_EQ(OpenShell(std::string(40000, 'x').c_str(), ("touch " + argumentsMarker).c_str()), 0);
  EXPECT_FALSE(exists(argumentsMarker));
}
#endif
