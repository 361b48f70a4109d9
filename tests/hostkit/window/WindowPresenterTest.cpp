// Frames reach the window on the window's own thread: the one the window shows
// is the last handed over, however quickly they come; a turn of the interface
// resizes the window before the next frame fills it; a frame that does not
// shrink evenly is stretched over the whole window. Pixels are read back from
// the real window on a private X server.
#include "hostkit/window/WindowPresenter.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "hostkit/app/Application.h"
#include "hostkit/device/Device.h"
#include "hostkit/gl/CaptureSink.h"
#include "hostkit/window/DesktopWindow.h"
#include "tests/support/hostkit/ColourNear.h"
#include "tests/support/hostkit/window/X11Display.h"
#include "tests/support/hostkit/window/XvfbServer.h"

namespace {

using Colour = std::array<int, 3>;

constexpr char kPresenterTitle[] = "gameshell presenter test";

// A frame of `fill` with a `box`-coloured square of a quarter of its width
// at its upper left.
void paintFrame(hostkit::Frame& frame, int width, int height, Colour fill, Colour box) {
  frame.width = width;
  frame.height = height;
  frame.rgba.resize(static_cast<std::size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Colour& colour = x < width / 4 && y < width / 4 ? box : fill;
      std::uint8_t* pixel = frame.rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
      pixel[0] = static_cast<std::uint8_t>(colour[0]);
      pixel[1] = static_cast<std::uint8_t>(colour[1]);
      pixel[2] = static_cast<std::uint8_t>(colour[2]);
      pixel[3] = 255;
    }
  }
}

void presentFrame(int width, int height, Colour fill, Colour box) {
  hostkit::CaptureSink::shared().present([&](hostkit::Frame& frame) { paintFrame(frame, width, height, fill, box); });
}

Colour shownAt(const hostkit::Frame& shown, int x, int y) {
  const auto pixel = shown.pixel(x, y);
  return {pixel[0], pixel[1], pixel[2]};
}

// The default device, the retina phone (two pixels a point).
class FramesInAWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_XVFB(server);
    ASSERT_EQ(hostkit::Device::shared().facts().screenWidth, 320.0);
  }
  void TearDown() override {
    window.reset();
    hostkit::Application::shared().resetForTests();
    hostkit::CaptureSink::shared().resetForTests();
  }

  // A window of `scale` pixels a point.
  void open(double scale) {
    std::string error;
    window = hostkit::DesktopWindow::open(kPresenterTitle, scale, &error);
    ASSERT_TRUE(window) << error;
    id = window->x11Window();
    ASSERT_NE(id, 0u);
  }

  testsupport::XvfbServer server;
  testsupport::X11Display x{server.display()};
  std::unique_ptr<hostkit::DesktopWindow> window;
  unsigned long id = 0;
};

TEST_F(FramesInAWindow, TheWindowShowsTheLastFrameHandedOverHoweverQuicklyTheyCome) {
  ASSERT_NO_FATAL_FAILURE(open(1));  // each frame shrunk by two on the way
  const std::array<Colour, 4> fills{{{200, 30, 30}, {30, 200, 30}, {30, 30, 200}, {220, 220, 40}}};
  for (const Colour& fill : fills) presentFrame(640, 960, fill, {250, 250, 250});
  window->waitUntilShown();

  const hostkit::Frame shown = x.read(id);
  ASSERT_EQ(shown.width, 320);
  ASSERT_EQ(shown.height, 480);
  EXPECT_TRUE(testsupport::colourNear(shownAt(shown, 10, 10), {250, 250, 250}, 2)) << "the box, upper left";
  EXPECT_TRUE(testsupport::colourNear(shownAt(shown, 300, 460), fills.back(), 2)) << "the last frame's fill";
  EXPECT_TRUE(testsupport::colourNear(shownAt(shown, 160, 10), fills.back(), 2));
}

TEST_F(FramesInAWindow, ATurnResizesTheWindowAndTheNextFrameFillsIt) {
  ASSERT_NO_FATAL_FAILURE(open(1));
  presentFrame(640, 960, {30, 30, 200}, {250, 250, 250});
  window->waitUntilShown();
  ASSERT_EQ(x.read(id).width, 320);

  hostkit::Application::shared().setStatusBarOrientation(hostkit::InterfaceOrientation::LandscapeRight);
  presentFrame(960, 640, {30, 200, 30}, {200, 30, 30});
  window->waitUntilShown();

  const hostkit::Frame shown = x.read(id);
  ASSERT_EQ(shown.width, 480);
  ASSERT_EQ(shown.height, 320);
  EXPECT_TRUE(testsupport::colourNear(shownAt(shown, 10, 10), {200, 30, 30}, 2)) << "the box, upper left";
  EXPECT_TRUE(testsupport::colourNear(shownAt(shown, 470, 310), {30, 200, 30}, 2)) << "the far corner";
  EXPECT_TRUE(testsupport::colourNear(shownAt(shown, 130, 10), {30, 200, 30}, 2)) << "right of the box";
}

TEST_F(FramesInAWindow, AFrameThatDoesNotShrinkEvenlyIsStretchedToFillTheWindow) {
  ASSERT_NO_FATAL_FAILURE(open(1.5));  // three window pixels for four frame pixels
  presentFrame(640, 960, {30, 200, 30}, {200, 30, 30});
  window->waitUntilShown();

  const hostkit::Frame shown = x.read(id);
  ASSERT_EQ(shown.width, 480);
  ASSERT_EQ(shown.height, 720);
  EXPECT_TRUE(testsupport::colourNear(shownAt(shown, 10, 10), {200, 30, 30}, 2)) << "the box, upper left";
  EXPECT_TRUE(testsupport::colourNear(shownAt(shown, 110, 110), {200, 30, 30}, 2)) << "the box's far corner";
  EXPECT_TRUE(testsupport::colourNear(shownAt(shown, 130, 10), {30, 200, 30}, 2)) << "right of the box";
  EXPECT_TRUE(testsupport::colourNear(shownAt(shown, 470, 710), {30, 200, 30}, 2)) << "the far corner";
}

}  // namespace
