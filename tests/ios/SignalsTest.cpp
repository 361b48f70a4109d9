// gameshell as a process: life-cycle signals reach the application's steps,
// and a terminating signal keeps what the scripts stored.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/support/hostkit/ChildProcess.h"
#include "tests/support/hostkit/Files.h"
#include "tests/support/hostkit/ScratchFolder.h"

namespace {

pid_t launchShell(const std::string& writable) {
  return testsupport::spawnChild({SHELL_BINARY_DIR "/ios/gameshell", "--resources",
                                  SHELL_SOURCE_DIR "/tests/fixtures/signals", "--writable", writable});
}

// Waits (bounded) for the shell to leave a file in its writable folder.
bool appears(const std::filesystem::path& file) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!std::filesystem::exists(file)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

TEST(GameShellSignals, StopContinueAndTerminateRunTheLifeCycleAndKeepTheUserDefaults) {
  testsupport::ScratchFolder writable("shell-signals");
  const pid_t shell = launchShell(writable.path());
  ASSERT_GT(shell, 0);
  ASSERT_TRUE(appears(writable.path("ready")));

  int status = 0;
  ASSERT_EQ(::kill(shell, SIGUSR1), 0);  // a memory warning: the shell runs on
  ASSERT_EQ(::kill(shell, SIGTSTP), 0);
  ASSERT_EQ(::waitpid(shell, &status, WUNTRACED), shell);
  EXPECT_TRUE(WIFSTOPPED(status)) << "stopped after the background step";
  EXPECT_TRUE(std::filesystem::exists(writable.path("background")));
  ASSERT_EQ(::kill(shell, SIGCONT), 0);
  ASSERT_EQ(::waitpid(shell, &status, WCONTINUED), shell);
  EXPECT_TRUE(WIFCONTINUED(status));

  ASSERT_EQ(::kill(shell, SIGTERM), 0);
  ASSERT_EQ(::waitpid(shell, &status, 0), shell);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_NE(testsupport::readFile(writable.path("UserDefault.xml")).find("<kept>yes</kept>"), std::string::npos)
      << "flushed on the way out";
}

}  // namespace
