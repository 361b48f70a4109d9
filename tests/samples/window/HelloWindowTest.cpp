// The sample played in a window on a private X server, as a person plays it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <string>
#include <vector>

#include "ios/GameIdentity.h"
#include "tests/support/hostkit/ChildProcess.h"
#include "tests/support/hostkit/Eventually.h"
#include "tests/support/hostkit/Files.h"
#include "tests/support/hostkit/SampleServers.h"
#include "tests/support/hostkit/ScratchFolder.h"
#include "tests/support/hostkit/window/X11Display.h"
#include "tests/support/hostkit/window/XvfbServer.h"
#include "tests/support/ios/SampleTour.h"

namespace {

using testsupport::eventually;

bool holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Starts `argv` with both its outputs going to the file (the shell writes its
// lines as they happen, as to a terminal).
pid_t spawnWithOutput(std::vector<std::string> argv, const std::string& output) {
  const int outputFile = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (outputFile < 0) return -1;
  argv.insert(argv.begin(), {"sh", "-c", "exec \"$0\" \"$@\" 2>&1"});
  const pid_t child = testsupport::spawnChild(argv, {outputFile, -1});
  ::close(outputFile);
  return child;
}

// A started run that has not ended by the end of its scope (a failed
// assertion left early) is stopped there, while its X server is still up.
struct StopUnlessEnded {
  pid_t pid;
  ~StopUnlessEnded() {
    if (pid > 0) testsupport::stopChild(pid);
  }
  int waitForEnd() {
    const int status = testsupport::waitForChild(pid, std::chrono::steady_clock::now() + std::chrono::seconds(60));
    pid = -1;
    return status;
  }
};

// A person's hand on the window: the mouse and the keyboard through xdotool.
// Spots are in points from the window's lower left (the game's own), at scale 1.
class Hand {
 public:
  explicit Hand(unsigned long window) : window_(std::to_string(window)) {}
  void click(testsupport::tour::Spot spot) const {
    testsupport::runProgram({"xdotool", "mousemove", "--window", window_, std::to_string(static_cast<int>(spot.x)),
                             std::to_string(static_cast<int>(testsupport::tour::kScreenHeight - spot.y)), "click",
                             "1"});
  }
  void type(const std::string& text) const { testsupport::runProgram({"xdotool", "type", "--delay", "30", text}); }
  void key(const std::string& name) const { testsupport::runProgram({"xdotool", "key", name}); }

 private:
  std::string window_;
};

TEST(HelloWindow, FocusOutAndBackInShowsNoAlert) {
  testsupport::XvfbServer server;
  SKIP_WITHOUT_XVFB(server);
  testsupport::X11Display x(server.display());
  testsupport::ScratchFolder writable("hello-window");
  const std::string output = writable.path("output.txt");
  // Alerts are written to the shell's error output.
  const pid_t shell = spawnWithOutput({SHELL_BINARY_DIR "/ios/gameshell", "--window", "--resources",
                                       SHELL_SOURCE_DIR "/samples/hello", "--writable", writable.path()},
                                      output);
  ASSERT_GT(shell, 0);
  StopUnlessEnded running{shell};
  unsigned long window = 0;
  ASSERT_TRUE(eventually([&] { return (window = x.findWindow(kGameDisplayName)) != 0; }));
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
  ASSERT_EQ(running.waitForEnd(), 0);
  const std::string said = testsupport::readFile(output);
  EXPECT_FALSE(holds(said, "alert:")) << said;
  EXPECT_TRUE(holds(testsupport::readFile(log), "hello: in the background"));
}

// The colour at a spot of the window (points from its lower left, scale 1).
std::array<int, 3> colourAt(const testsupport::X11Display& x, unsigned long window, testsupport::tour::Spot spot) {
  const hostkit::Frame frame = x.read(window);
  const int column = static_cast<int>(spot.x), row = static_cast<int>(testsupport::tour::kScreenHeight - spot.y);
  if (frame.width <= column || frame.height <= row) return {-1, -1, -1};
  const auto pixel = frame.pixel(column, row);
  return {pixel[0], pixel[1], pixel[2]};
}

bool light(const std::array<int, 3>& c) { return c[0] > 200 && c[1] > 200 && c[2] > 200; }
bool orange(const std::array<int, 3>& c) { return c[0] > 220 && c[1] > 70 && c[1] < 150 && c[2] < 60; }

TEST(HelloWindow, ASignInAgainstTheStandInOpensTheUserCentre) {
  testsupport::XvfbServer server;
  SKIP_WITHOUT_XVFB(server);
  testsupport::X11Display x(server.display());
  testsupport::ScratchFolder scratch("hello-window-login");
  const std::string resources = testsupport::sampleWithServersOn(scratch, testsupport::freeLoopbackPorts(5));
  ASSERT_FALSE(resources.empty());
  const std::string output = scratch.path("output.txt");
  const pid_t run = spawnWithOutput(
      {"python3", SHELL_SOURCE_DIR "/tools/standin.py", resources, "--",
       SHELL_BINARY_DIR "/ios/gameshell", "--window", "--resources", resources, "--writable", scratch.path("game")},
      output);
  ASSERT_GT(run, 0);
  StopUnlessEnded running{run};
  unsigned long window = 0;
  ASSERT_TRUE(eventually([&] { return (window = x.findWindow(kGameDisplayName)) != 0; }));
  ASSERT_TRUE(eventually(
      [&] { return holds(testsupport::readFile(scratch.path("game/vesk.default.log")), "hello: frame 30 "); }));
  x.focus(window);
  const Hand hand(window);
  auto said = [&](const std::string& part) { return holds(testsupport::readFile(output), part); };
  // A point of the platform's screens below their forms: light while one shows.
  const testsupport::tour::Spot screen{20, 60};
  // A platform screen other than the login screen (whose orange sign-in
  // button sits at one of two heights, as the screen slides for the keyboard).
  auto screenButNotLogin = [&] {
    return light(colourAt(x, window, screen)) && !orange(colourAt(x, window, {160, 152})) &&
           !orange(colourAt(x, window, {160, 190}));
  };
  // "游戏" at the top left of the platform's screens returns to the game; a
  // press while a screen still slides in is lost, so it is pressed again while
  // a screen shows, a second and a half apart (the slide-out takes less).
  auto backToTheGame = [&] {
    ASSERT_TRUE(eventually([&] {
      if (!light(colourAt(x, window, screen))) return true;
      hand.click({30, 455});
      ::poll(nullptr, 0, 1500);
      return false;
    })) << "back to the game";
  };

  hand.click(testsupport::tour::menuItem(testsupport::tour::Stop::PlatformLoginAndUserCentre));
  ASSERT_TRUE(eventually([&] { return said("hello: open Platform login and user centre"); }));
  hand.click(testsupport::tour::kPlatformLogin);
  ASSERT_TRUE(eventually([&] { return said("hello: signed in to the platform as "); })) << "a trial registration";
  ASSERT_TRUE(eventually(screenButNotLogin)) << "the offer to bind a phone";
  ASSERT_NO_FATAL_FAILURE(backToTheGame());

  // A trial player's user centre is the login screen: its orange button.
  hand.click(testsupport::tour::kUserCentre);
  ASSERT_TRUE(eventually([&] { return orange(colourAt(x, window, {160, 152})); })) << "the login screen";
  hand.click({200, 270});  // the account field
  hand.type("player@example.com");
  hand.key("Return");  // on to the password
  hand.type("player1");
  hand.key("Return");  // signs in
  ASSERT_TRUE(eventually([&] { return said("hello: signed in to the platform as player@example.com"); }))
      << testsupport::readFile(output);
  EXPECT_FALSE(said("player1")) << "the password is never written out";
  // Signed in from the centre's login screen, the platform shows the centre.
  ASSERT_TRUE(eventually(screenButNotLogin)) << "the user centre";
  ::poll(nullptr, 0, 1000);
  EXPECT_TRUE(screenButNotLogin()) << "the user centre stays";
  ASSERT_NO_FATAL_FAILURE(backToTheGame());

  x.requestClose(window);
  EXPECT_EQ(running.waitForEnd(), 0);
}

}  // namespace
