// The sample's scene transitions end to end: taps on the door go through
// the cycle of transitions, the new scene's picture waves, and a shake from
// the motion-sample driver flashes its square. Frames come from the capture
// sink.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "crane2d/platform/ios/EAGLView.h"
#include "hostkit/device/MotionManager.h"
#include "hostkit/gl/CaptureSink.h"
#include "hostkit/gl/Frame.h"
#include "hostkit/ui/input/InputDriver.h"
#include "tests/samples/SampleFrames.h"
#include "tests/samples/SampleTextures.h"
#include "tests/support/ios/LaunchFixture.h"
#include "tests/support/ios/SampleTour.h"

using testsupport::LaunchFixture;

namespace {

using testsupport::at;
using testsupport::colourNear;
using testsupport::Rgb;

const char* const kTransitions = "require('bootstrap.Transitions')";

// Rows (every 4 points) where the pixel at x has the colour given.
int rowsWith(const hostkit::Frame& frame, int x, const Rgb& colour) {
  int rows = 0;
  for (int y = 0; y < 480; y += 4) rows += colourNear(at(frame, x, y), colour, 12) ? 1 : 0;
  return rows;
}

int changedPoints(const hostkit::Frame& a, const hostkit::Frame& b) {
  int changed = 0;
  for (int y = 0; y < 480; y += 8) {
    for (int x = 0; x < 320; x += 8) changed += colourNear(at(a, x, y), at(b, x, y), 8) ? 0 : 1;
  }
  return changed;
}

TEST(HelloTransitions, TapsCycleTransitionsThePictureWavesAndShakesFlash) {
  LaunchFixture app("iphone-retina", SHELL_SOURCE_DIR "/samples/hello");
  app.launch();
  app.stepFrames(1);
  testsupport::tour::open(app, testsupport::tour::Stop::Transitions);
  app.stepFrames(1);
  const hostkit::CaptureSink& sink = hostkit::CaptureSink::shared();
  ASSERT_EQ(sink.lastFrame().width, 640);
  EXPECT_TRUE(colourNear(at(sink.lastFrame(), 20, 140), {240, 240, 240}, 3)) << "the door";

  hostkit::TouchDriver finger(*crane2d::EAGLView::sharedEGLView());
  auto tapDoor = [&finger] {
    finger.began({{0, 20, 480 - 140}});
    finger.ended({{0, 20, 480 - 140}});
  };
  // Each scene's picture: red and blue halves, then yellow and green.
  const Rgb halves[2][2] = {{{200, 60, 40}, {40, 120, 200}}, {{230, 200, 40}, {60, 160, 70}}};
  const char* const cycle[] = {"fade", "flip", "page turn", "radial", "turn off tiles"};
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(cycle[k]);
    tapDoor();
    app.stepFrames(15);  // halfway through the 0.5 s transition
    const hostkit::Frame middle = sink.lastFrame();
    tapDoor();  // held off: no second scene
    app.stepFrames(20);
    EXPECT_EQ(app.number(std::string(kTransitions) + ".taps"), k + 1) << "touches were held off";
    EXPECT_EQ(app.text(std::string(kTransitions) + ".names[" + std::to_string(k + 1) + "]"), cycle[k]);
    const hostkit::Frame after = sink.lastFrame();
    EXPECT_GT(changedPoints(middle, after), 100) << "the middle frame shows the transition";
    if (k == 0) {
      EXPECT_TRUE(colourNear(at(middle, 250, 300), {0, 0, 0}, 30)) << "the fade is black halfway";
    }
    // The waves swing rows of each half across the middle line.
    const Rgb& left = halves[k % 2][0];
    const Rgb& right = halves[k % 2][1];
    EXPECT_TRUE(colourNear(at(after, 60, 240), left, 12));
    EXPECT_TRUE(colourNear(at(after, 260, 240), right, 12));
    EXPECT_GT(rowsWith(after, 168, left), 5) << "left half reaches past the middle";
    EXPECT_GT(rowsWith(after, 152, right), 5) << "right half reaches past the middle";
    EXPECT_TRUE(colourNear(at(after, 160, 400), {90, 90, 90}, 3)) << "the square, grey";
    // The header and the hint lie on dark bands, so they read over any
    // picture: there the picture shows at under half its brightness.
    for (const auto& [x, y] : {std::pair<int, int>{100, 474}, std::pair<int, int>{6, 4}}) {
      const Rgb shown = at(after, x, y);
      EXPECT_LT(shown[0] + shown[1] + shown[2], (left[0] + left[1] + left[2]) / 2) << "at " << x << ", " << y;
    }
  }

  // A shake flashes the square white; it fades back to grey in half a second.
  hostkit::MotionDriver::send(0, 0, -1);
  app.stepFrames(1);
  EXPECT_EQ(app.number(std::string(kTransitions) + ".flashes"), 0) << "resting is no shake";
  hostkit::MotionDriver::send(2.5, 0, 0);
  app.stepFrames(2);  // the sample arrives after the first frame is drawn
  EXPECT_EQ(app.number(std::string(kTransitions) + ".flashes"), 1);
  EXPECT_TRUE(colourNear(at(sink.lastFrame(), 160, 400), {255, 255, 255}, 16));
  app.stepFrames(40);
  EXPECT_TRUE(colourNear(at(sink.lastFrame(), 160, 400), {90, 90, 90}, 3));
  freeSampleTextures(app);
}

}  // namespace
