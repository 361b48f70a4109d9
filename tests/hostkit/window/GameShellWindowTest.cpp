// gameshell --window as a process on a private X server with a window
// manager: losing the focus sends the game to the background; closing the
// window, or losing it from outside, ends it as the phone's termination does,
// keeping what the scripts stored; a window too large for the desktop fits.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ios/GameIdentity.h"
#include "tests/support/hostkit/ChildProcess.h"
#include "tests/support/hostkit/Eventually.h"
#include "tests/support/hostkit/Files.h"
#include "tests/support/hostkit/ScratchFolder.h"
#include "tests/support/hostkit/window/X11Display.h"
#include "tests/support/hostkit/window/XvfbServer.h"

namespace {

using testsupport::eventually;

pid_t launchWindowedShell(const std::string& writable, const std::vector<std::string>& more = {},
                          const testsupport::ChildPipes& pipes = {}) {
  std::vector<std::string> argv{SHELL_BINARY_DIR "/ios/gameshell",          "--window",   "--resources",
                                SHELL_SOURCE_DIR "/tests/fixtures/signals", "--writable", writable};
  argv.insert(argv.end(), more.begin(), more.end());
  return testsupport::spawnChild(argv, pipes);
}

int waitAtMostAMinute(pid_t child) {
  return testsupport::waitForChild(child, std::chrono::steady_clock::now() + std::chrono::seconds(60));
}

// Everything left to read from a pipe whose writers are gone.
std::string drain(int fd) {
  std::string text;
  char chunk[4096];
  ssize_t read = 0;
  while ((read = ::read(fd, chunk, sizeof chunk)) > 0) text.append(chunk, static_cast<size_t>(read));
  ::close(fd);
  return text;
}

TEST(GameShellWindow, LosingFocusSendsTheGameToTheBackgroundAndClosingTheWindowEndsIt) {
  testsupport::XvfbServer server;
  SKIP_WITHOUT_XVFB(server);
  testsupport::X11Display x(server.display());
  testsupport::ScratchFolder writable("shell-window");
  const pid_t shell = launchWindowedShell(writable.path());
  ASSERT_GT(shell, 0);
  unsigned long window = 0;
  ASSERT_TRUE(eventually([&] { return (window = x.findWindow(kGameDisplayName)) != 0; }));
  ASSERT_TRUE(eventually([&] { return std::filesystem::exists(writable.path("ready")); }));

  x.focus(window);
  x.unfocus();
  EXPECT_TRUE(eventually([&] { return std::filesystem::exists(writable.path("background")); }))
      << "the background step ran";

  x.requestClose(window);
  ASSERT_EQ(waitAtMostAMinute(shell), 0) << "closing the window ends the shell";
  EXPECT_NE(testsupport::readFile(writable.path("UserDefault.xml")).find("<kept>yes</kept>"), std::string::npos)
      << "the user defaults were flushed on the way out";
}

// Everything a shell run by `command` (a shell command line) says, both streams; its exit status.
int runAndRead(const std::string& command, std::string& said) {
  FILE* shell = ::popen((command + " 2>&1").c_str(), "r");
  if (!shell) return -1;
  char chunk[4096];
  while (size_t read = std::fread(chunk, 1, sizeof chunk, shell)) said.append(chunk, read);
  const int status = ::pclose(shell);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(GameShellWindow, WithoutADisplayTheShellSaysSoInOneLineAndNothingElse) {
  testsupport::ScratchFolder writable("shell-window-no-display");
  // No display named, and one named that is not there (no server listens on :4242).
  for (const char* environment : {"env -u DISPLAY -u WAYLAND_DISPLAY", "env -u WAYLAND_DISPLAY DISPLAY=:4242"}) {
    std::string said;
    // The leak checker's list of what it let pass is not the shell's to say.
    const std::string command =
        std::string(environment) +
        " XDG_RUNTIME_DIR= LSAN_OPTIONS=\"$LSAN_OPTIONS:print_suppressions=0\" " SHELL_BINARY_DIR
        "/ios/gameshell --window --resources " SHELL_SOURCE_DIR "/tests/fixtures/signals --writable '" +
        writable.path() + "'";
    EXPECT_EQ(runAndRead(command, said), 1) << environment;
    EXPECT_EQ(said.rfind("gameshell: no desktop display", 0), 0u) << environment << ":\n" << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << environment << ":\n" << said;
  }
}

TEST(GameShellWindow, WithoutASoundDeviceTheShellSaysSoInOneLine) {
  if (std::filesystem::exists("/dev/snd")) GTEST_SKIP() << "this machine has sound cards";
  testsupport::XvfbServer server;
  SKIP_WITHOUT_XVFB(server);
  testsupport::X11Display x(server.display());
  testsupport::ScratchFolder writable("shell-window-no-sound");
  testsupport::ScratchFolder runtime("shell-window-no-sound-runtime");  // no sound server's socket in it
  int output[2];
  ASSERT_EQ(::pipe(output), 0);
  setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
  const pid_t shell = testsupport::spawnChild(
      {"env", "-u", "ALSOFT_DRIVERS", "-u", "PULSE_SERVER", SHELL_BINARY_DIR "/ios/gameshell", "--window",
       "--resources", SHELL_SOURCE_DIR "/samples/hello", "--writable", writable.path()},
      testsupport::ChildPipes{output[1], -1});
  unsetenv("XDG_RUNTIME_DIR");
  ::close(output[1]);
  ASSERT_GT(shell, 0);
  unsigned long window = 0;
  ASSERT_TRUE(eventually([&] { return (window = x.findWindow(kGameDisplayName)) != 0; }));
  x.requestClose(window);
  ASSERT_EQ(waitAtMostAMinute(shell), 0);
  const std::string said = drain(output[0]);
  EXPECT_NE(said.find("gameshell: no sound device: the game plays without sound\n"), std::string::npos) << said;
}

TEST(GameShellWindow, AWindowTooLargeForTheDesktopOpensAtTheLargestScaleThatFitsAndSaysSo) {
  testsupport::XvfbServer server;  // 1280 by 1024 pixels
  SKIP_WITHOUT_XVFB(server);
  testsupport::X11Display x(server.display());
  testsupport::ScratchFolder writable("shell-window-fit");
  int output[2];
  ASSERT_EQ(::pipe(output), 0);
  // 768 by 1024 points at scale 2 would be 1536 by 2048 pixels.
  const pid_t shell = launchWindowedShell(writable.path(), {"--device", "ipad", "--scale", "2"},
                                          testsupport::ChildPipes{output[1], -1});
  ::close(output[1]);
  ASSERT_GT(shell, 0);
  unsigned long window = 0;
  ASSERT_TRUE(eventually([&] { return (window = x.findWindow(kGameDisplayName)) != 0; }));
  ASSERT_TRUE(eventually([&] { return std::filesystem::exists(writable.path("ready")); }));
  const hostkit::Size size = x.size(window);
  EXPECT_LE(size.height, 1024 - 40) << "room is left for the title bar";
  EXPECT_GE(size.height, 900) << "the largest scale that fits, not any";
  EXPECT_NEAR(size.width / size.height, 768.0 / 1024.0, 0.01) << "the screen's shape is kept";

  x.requestClose(window);
  ASSERT_EQ(waitAtMostAMinute(shell), 0);
  const std::string said = drain(output[0]);
  EXPECT_NE(said.find("gameshell: the window does not fit the desktop at scale 2: it opens at scale 0.95\n"),
            std::string::npos)
      << said;
}

// How a window is lost from outside: its X connection meets an error from
// then on (BadWindow, BadDrawable), or the server drops the connection.
struct LossCase {
  const char* name;
  void (testsupport::X11Display::*lose)(unsigned long) const;
};

class GameShellWindowLoss : public ::testing::TestWithParam<LossCase> {};

// A lost window is left to the process's end, not torn down (SDL's teardown
// would wait for the server for ever), so what SDL holds for it is not freed:
// under the leak checker the shell is told so, on top of the project's list.
class AbandonedWindowLeaks {
 public:
  explicit AbandonedWindowLeaks(const testsupport::ScratchFolder& scratch) {
    const char* options = std::getenv("LSAN_OPTIONS");
    if (!options) return;
    had_ = true;
    previous_ = options;
    const std::string file =
        scratch.write("lsan.supp", testsupport::readFile(SHELL_SOURCE_DIR "/tools/lsan.supp") + "leak:libSDL2\n");
    setenv("LSAN_OPTIONS", ("suppressions=" + file).c_str(), 1);
  }
  ~AbandonedWindowLeaks() {
    if (had_) setenv("LSAN_OPTIONS", previous_.c_str(), 1);
  }

 private:
  bool had_ = false;
  std::string previous_;
};

TEST_P(GameShellWindowLoss, EndsTheGameThroughItsTerminationStepsWithStatusZero) {
  testsupport::XvfbServer server;
  SKIP_WITHOUT_XVFB(server);
  testsupport::X11Display x(server.display());
  testsupport::ScratchFolder writable("shell-window-loss");
  testsupport::ScratchFolder scratch("shell-window-loss-leaks");
  const AbandonedWindowLeaks leaks(scratch);
  const pid_t shell = launchWindowedShell(writable.path());
  ASSERT_GT(shell, 0);
  unsigned long window = 0;
  ASSERT_TRUE(eventually([&] { return (window = x.findWindow(kGameDisplayName)) != 0; }));
  ASSERT_TRUE(eventually([&] { return std::filesystem::exists(writable.path("ready")); }));

  (x.*GetParam().lose)(window);
  ASSERT_EQ(waitAtMostAMinute(shell), 0) << "the shell ends cleanly, neither killed nor crashed";
  EXPECT_NE(testsupport::readFile(writable.path("UserDefault.xml")).find("<kept>yes</kept>"), std::string::npos)
      << "the termination steps ran";
}

INSTANTIATE_TEST_SUITE_P(FromOutside, GameShellWindowLoss,
                         ::testing::Values(LossCase{"Destroyed", &testsupport::X11Display::destroy},
                                           LossCase{"ServerConnectionEnded",
                                                    &testsupport::X11Display::disconnectOwner}),
                         [](const ::testing::TestParamInfo<LossCase>& info) { return std::string(info.param.name); });

}  // namespace
