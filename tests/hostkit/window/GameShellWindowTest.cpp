// gameshell --window as a process on a private X server: losing the focus
// sends the game to the background, and closing the window ends it as the
// phone's termination does, keeping what the scripts stored.
#include <gtest/gtest.h>
#include <poll.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "tests/support/hostkit/ChildProcess.h"
#include "tests/support/hostkit/Files.h"
#include "tests/support/hostkit/ScratchFolder.h"
#include "tests/support/hostkit/window/X11Display.h"
#include "tests/support/hostkit/window/XvfbServer.h"

namespace {

pid_t launchWindowedShell(const std::string& writable) {
  return testsupport::spawnChild({SHELL_BINARY_DIR "/ios/gameshell", "--window", "--resources",
                                  SHELL_SOURCE_DIR "/tests/fixtures/signals", "--writable", writable});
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
  ASSERT_EQ(testsupport::waitForChild(shell, std::chrono::steady_clock::now() + std::chrono::seconds(60)), 0)
      << "closing the window ends the shell";
  EXPECT_NE(testsupport::readFile(writable.path("UserDefault.xml")).find("<kept>yes</kept>"), std::string::npos)
      << "the user defaults were flushed on the way out";
}

}  // namespace
