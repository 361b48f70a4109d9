// The sample's widgets end to end: the button from the anim file shows its
// pressed look under the finger and stops and starts the star's clip; a swipe
// on the pager turns to its green page.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "crane2d/CCDirector.h"
#include "crane2d/platform/ios/EAGLView.h"
#include "hostkit/gl/CaptureSink.h"
#include "hostkit/ui/input/InputDriver.h"
#include "tests/samples/SampleFrames.h"
#include "tests/samples/SampleTextures.h"
#include "tests/support/ios/LaunchFixture.h"
#include "tests/support/ios/SampleTour.h"

namespace {

using namespace crane2d;
using testsupport::colourNear;
using testsupport::LaunchFixture;
using testsupport::Rgb;

// Yellow and orange share their red and blue and differ by 100 in green (220 against 120), far
// beyond the tolerance of 12 used below, so one match tells the released button from the pressed
// one.
const Rgb kYellow{255, 220, 0};
const Rgb kOrange{255, 120, 0};
const Rgb kRed{220, 40, 40};
const Rgb kGreen{40, 200, 60};

// Reads the last captured frame, so a change made by a touch can be seen here only after a further
// stepFrames. Fractions of a point are cut off, not rounded.
Rgb at(double x, double y) {
  return testsupport::at(hostkit::CaptureSink::shared().lastFrame(), static_cast<int>(x), static_cast<int>(y));
}

// Each test gets its own launched app with the widgets stop already open. The touch driver is
// optional because the view it needs is taken after the launch, in SetUp.
class HelloWidgets : public ::testing::Test {
 protected:
  void SetUp() override {
    app.launch();
    app.stepFrames(1);
    testsupport::tour::open(app, testsupport::tour::Stop::MovieClipsAndWidgets);
    app.stepFrames(1);
    finger.emplace(*EAGLView::sharedEGLView());
    viewHeight = CCDirector::sharedDirector()->getWinSize().height;
  }
  void TearDown() override { freeSampleTextures(app); }
  // Takes y measured upwards, as at() and the scripts' positions do, and flips it for the touch
  // driver: with a height of 480, y = 100 is sent as 380.
  void touch(bool down, double x, double y) {
    const std::vector<hostkit::Finger> where{{0, x, viewHeight - y}};
    if (down) {
      finger->began(where);
    } else {
      finger->ended(where);
    }
  }

  LaunchFixture app{"iphone-retina", SHELL_SOURCE_DIR "/samples/hello"};
  std::optional<hostkit::TouchDriver> finger;
  // Replaced in SetUp by the director's height, which the flip in touch() relies on.
  double viewHeight = 480;
};

TEST_F(HelloWidgets, TheButtonShowsItsPressedLookAndStopsAndStartsTheClip) {
  const double x = app.number("require('bootstrap.Widgets').buttonCentre.x");
  const double y = app.number("require('bootstrap.Widgets').buttonCentre.y");
  EXPECT_TRUE(colourNear(at(x, y), kYellow, 12));
  touch(true, x, y);
  app.stepFrames(1);
  EXPECT_TRUE(colourNear(at(x, y), kOrange, 12));
  touch(false, x, y);
  app.stepFrames(1);
  EXPECT_TRUE(colourNear(at(x, y), kYellow, 12));
  EXPECT_EQ(app.text("tostring(require('bootstrap.Widgets').playing)"), "false");
  // Holds script source, not a value: every app.text(frame) below runs it again and reads the
  // clip's frame at that moment.
  const std::string frame = "tostring(require('bootstrap.MovieClips').clip:getCurrentFrameIndex())";
  const std::string stopped = app.text(frame);
  app.stepFrames(10);
  EXPECT_EQ(app.text(frame), stopped);
  // Press and release go in with no frame between them, so this also checks that a tap shorter
  // than a frame still starts the clip.
  touch(true, x, y);
  touch(false, x, y);
  app.stepFrames(10);
  // Holds as long as ten frames do not bring the clip round to the index it stopped at; keep that
  // in mind when changing the clip's length or the step.
  EXPECT_NE(app.text(frame), stopped);
  EXPECT_EQ(app.text("tostring(require('bootstrap.Widgets').playing)"), "true");
}

TEST_F(HelloWidgets, ASwipeTurnsThePagerToItsGreenPage) {
  const double left = app.number("require('bootstrap.Widgets').pagerRect.x");
  const double bottom = app.number("require('bootstrap.Widgets').pagerRect.y");
  const double y = bottom + 22;
  EXPECT_TRUE(colourNear(at(left + 26, y), kRed, 12));
  // 11 points a frame to the left: a quick swipe.
  touch(true, left + 48, y);
  // The finger goes from left + 48 through 37, 26 and 15 to left + 4, where the release below also
  // lands. A frame after each move lets the pager see a drag spread over time, not one jump.
  for (int step = 1; step <= 4; ++step) {
    finger->moved({{0, left + 48 - 11 * step, viewHeight - y}});
    app.stepFrames(1);
  }
  touch(false, left + 4, y);
  app.stepFrames(20);
  EXPECT_EQ(app.number("require('bootstrap.Widgets').pager:getScrollIndex()"), 1);
  EXPECT_EQ(app.number("require('bootstrap.Widgets').pageChanges"), 1);
  EXPECT_TRUE(colourNear(at(left + 26, y), kGreen, 12));
  // The wider tolerance of 40 makes this check stricter: even a pale or blended green outside the
  // pager would fail it.
  EXPECT_FALSE(colourNear(at(left + 60, y), kGreen, 40)) << "the pages beyond are clipped";
}

}  // namespace
