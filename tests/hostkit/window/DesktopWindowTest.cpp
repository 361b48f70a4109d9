// The sample in a real window on a private X server: a click and typing made
// with xdotool reach the game, and the window shows exactly the frame the
// capture sink holds (what a headless run captures).
#include "hostkit/window/DesktopWindow.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "hostkit/gl/CaptureSink.h"
#include "hostkit/ui/input/Keyboard.h"
#include "tests/support/hostkit/ColourNear.h"
#include "tests/support/hostkit/window/X11Display.h"
#include "tests/support/hostkit/window/XvfbServer.h"
#include "tests/support/ios/LaunchFixture.h"
#include "tests/support/ios/SampleTour.h"

namespace {

namespace tour = testsupport::tour;
using tour::Spot;

// Window pixels per point: the retina phone's frame pixel for pixel.
constexpr double kWindowScale = 2;
constexpr char kTitle[] = "gameshell window test";

class SampleInAWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_XVFB(server);
    std::string error;
    window = hostkit::DesktopWindow::open(kTitle, kWindowScale, &error);
    ASSERT_TRUE(window) << error;
    app.launch();
    app.stepFrames(2);
    id = window->x11Window();
    ASSERT_NE(id, 0u);
    ASSERT_EQ(x.findWindow(kTitle), id);
    x.focus(id);
  }
  void TearDown() override { window.reset(); }

  // Serves the window a frame at a time until `done` holds (at most ten seconds).
  bool until(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      window->pumpEvents();
      app.stepFrames(1);
      if (done()) return true;
    }
    return false;
  }

  int xdotool(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "xdotool");
    return testsupport::runProgram(arguments);
  }

  // Clicks a spot given from the upper left.
  int click(Spot at) {
    return xdotool({"mousemove", "--window", std::to_string(id), std::to_string(std::lround(at.x * kWindowScale)),
                    std::to_string(std::lround(at.y * kWindowScale)), "click", "1"});
  }

  testsupport::XvfbServer server;
  testsupport::X11Display x{server.display()};
  std::unique_ptr<hostkit::DesktopWindow> window;
  testsupport::LaunchFixture app{"iphone-retina", SHELL_SOURCE_DIR "/samples/hello"};
  unsigned long id = 0;
};

std::array<int, 3> colourAt(const hostkit::Frame& frame, Spot at) {
  const int px = std::min(frame.width - 1, static_cast<int>(at.x * kWindowScale));
  const int py = std::min(frame.height - 1, static_cast<int>(at.y * kWindowScale));
  const auto pixel = frame.pixel(px, py);
  return {pixel[0], pixel[1], pixel[2]};
}

// Places of a grid where the two frames differ by more than a rounding.
int differingPlaces(const hostkit::Frame& shown, const hostkit::Frame& captured) {
  int differing = 0;
  for (int y = 0; y < captured.height; y += 16) {
    for (int x = 0; x < captured.width; x += 16) {
      const auto a = shown.pixel(x, y), b = captured.pixel(x, y);
      differing += !testsupport::colourNear({a[0], a[1], a[2]}, {b[0], b[1], b[2]}, 2);
    }
  }
  return differing;
}

TEST_F(SampleInAWindow, AClickAndTypingReachTheGameAndTheWindowShowsTheCapturedFrame) {
  const hostkit::CaptureSink& sink = hostkit::CaptureSink::shared();
  const Spot low = tour::fromTop(tour::kBackdropLow);
  ASSERT_TRUE(testsupport::colourNear(colourAt(sink.lastFrame(), low), tour::kBackdropCool, 3));
  ASSERT_EQ(click(tour::fromTop(tour::kBackdrop)), 0);
  EXPECT_TRUE(until([&] { return testsupport::colourNear(colourAt(sink.lastFrame(), low), tour::kBackdropWarm, 3); }))
      << "the click is a tap on the backdrop";

  window->waitUntilShown();
  const hostkit::Frame shown = x.read(id);
  ASSERT_EQ(shown.width, sink.lastFrame().width);
  ASSERT_EQ(shown.height, sink.lastFrame().height);
  EXPECT_EQ(differingPlaces(shown, sink.lastFrame()), 0) << "the window shows the captured frame";
  EXPECT_TRUE(testsupport::colourNear(colourAt(shown, low), tour::kBackdropWarm, 3));

  ASSERT_EQ(click(tour::fromTop(tour::menuItem(tour::Stop::LabelsAndTextInput))), 0);
  ASSERT_TRUE(until([&] { return app.number("require('bootstrap.Tour').openIndex") == 2; }))
      << "the menu's second item opened its stop";
  ASSERT_EQ(click(tour::fromTop(tour::kNameField)), 0);
  ASSERT_TRUE(until([] { return hostkit::Keyboard::shared().isVisible(); })) << "the field took the keyboard";
  ASSERT_EQ(xdotool({"type", "--delay", "1", "Ada"}), 0);
  EXPECT_TRUE(until([&] { return app.text(tour::kNameFieldText) == "Ada"; })) << app.text(tour::kNameFieldText);
  ASSERT_EQ(xdotool({"key", "BackSpace", "Return"}), 0);
  EXPECT_TRUE(until([] { return !hostkit::Keyboard::shared().isVisible(); })) << "Return closed the field";
  EXPECT_EQ(app.text(tour::kNameFieldText), "Ad");
}

}  // namespace
