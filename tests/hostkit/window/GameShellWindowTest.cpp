// gameshell --window as a process on a private X server: losing the focus
// sends the game to the background, and closing the window ends it as the
// phone's termination does, keeping what the scripts stored.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "tests/support/hostkit/Files.h"
#include "tests/support/hostkit/ScratchFolder.h"
#include "tests/support/hostkit/X11Display.h"
#include "tests/support/hostkit/XvfbServer.h"

namespace {

pid_t launchWindowedShell(const std::string& writable) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    const std::string shell = SHELL_BINARY_DIR "/ios/gameshell";
    const std::string resources = SHELL_SOURCE_DIR "/tests/fixtures/signals";
    ::execl(shell.c_str(), shell.c_str(), "--window", "--resources", resources.c_str(), "--writable", writable.c_str(),
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return pid;
}

// Looks again every few milliseconds until `done` holds (at most a minute).
bool eventually(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    ::poll(nullptr, 0, 10);
  }
  return true;
}

TEST(GameShellWindow, LosingFocusSendsTheGameToTheBackgroundAndClosingTheWindowEndsIt) {
  testsupport::XvfbServer server;
  SKIP_WITHOUT_XVFB(server);
  testsupport::X11Display x(server.display());
  testsupport::ScratchFolder writable("shell-window");
  const pid_t shell = launchWindowedShell(writable.path());
  ASSERT_GT(shell, 0);
  unsigned long window = 0;
  ASSERT_TRUE(eventually([&] { return (window = x.findWindow("gameshell")) != 0; }));
  ASSERT_TRUE(eventually([&] { return std::filesystem::exists(writable.path("ready")); }));

  x.focus(window);
  x.unfocus();
  EXPECT_TRUE(eventually([&] { return std::filesystem::exists(writable.path("background")); }))
      << "the background step ran";

  x.requestClose(window);
  int status = 0;
  const bool ended = eventually([&] { return ::waitpid(shell, &status, WNOHANG) == shell; });
  if (!ended) {
    ::kill(shell, SIGKILL);
    ::waitpid(shell, &status, 0);
  }
  ASSERT_TRUE(ended) << "closing the window ends the shell";
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_NE(testsupport::readFile(writable.path("UserDefault.xml")).find("<kept>yes</kept>"), std::string::npos)
      << "the user defaults were flushed on the way out";
}

}  // namespace
