// The sample played in a window on a private X server, as a person plays it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>

#include "tests/support/hostkit/ChildProcess.h"
#include "tests/support/hostkit/Files.h"
#include "tests/support/hostkit/ScratchFolder.h"
#include "tests/support/hostkit/window/X11Display.h"
#include "tests/support/hostkit/window/XvfbServer.h"

namespace {

// Looks again every few milliseconds until `done` holds (at most a minute).
bool eventually(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    ::poll(nullptr, 0, 10);
  }
  return true;
}

bool holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(HelloWindow, FocusOutAndBackInShowsNoAlert) {
  testsupport::XvfbServer server;
  SKIP_WITHOUT_XVFB(server);
  testsupport::X11Display x(server.display());
  testsupport::ScratchFolder writable("hello-window");
  const std::string output = writable.path("output.txt");
  const int outputFile = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(outputFile, 0);
  // Alerts are written to the shell's error output: both outputs go to the file.
  const pid_t shell = testsupport::spawnChild(
      {"sh", "-c", "exec \"$0\" \"$@\" 2>&1", SHELL_BINARY_DIR "/ios/gameshell", "--window", "--resources",
       SHELL_SOURCE_DIR "/samples/hello", "--writable", writable.path()},
      {outputFile, -1});
  ::close(outputFile);
  ASSERT_GT(shell, 0);
  unsigned long window = 0;
  ASSERT_TRUE(eventually([&] { return (window = x.findWindow("gameshell")) != 0; }));
  const std::string log = writable.path("vesk.default.log");
  ASSERT_TRUE(eventually([&] { return holds(testsupport::readFile(log), "hello: frame 30 "); }))
      << "the title scene is playing";

  x.focus(window);
  x.unfocus();
  // The sample notes its trip to the background; a missing script function
  // would show the script-error alert instead.
  ASSERT_TRUE(eventually([&] {
    return holds(testsupport::readFile(log), "hello: in the background") ||
           holds(testsupport::readFile(output), "alert:");
  }));
  x.focus(window);
  ASSERT_TRUE(eventually([&] { return holds(testsupport::readFile(log), "hello: frame 120 "); }))
      << "the game plays on after the focus came back";

  x.requestClose(window);
  ASSERT_EQ(testsupport::waitForChild(shell, std::chrono::steady_clock::now() + std::chrono::seconds(60)), 0);
  const std::string said = testsupport::readFile(output);
  EXPECT_FALSE(holds(said, "alert:")) << said;
  EXPECT_TRUE(holds(testsupport::readFile(log), "hello: in the background"));
}

}  // namespace
