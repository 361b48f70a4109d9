// The sample game's title scene end to end: launched on samples/hello with a
// stepped clock, its frames are read back from the capture sink. One launch
// per process, as on the device: the scenes and touch registrations of a
// launch outlive its fixture.
#include <gtest/gtest.h>

#include "hostkit/gl/CaptureSink.h"
#include "hostkit/gl/Frame.h"
#include "tests/samples/SampleFrames.h"
#include "tests/samples/SampleTextures.h"
#include "tests/support/ios/LaunchFixture.h"
#include "tests/support/ios/SampleTour.h"

using testsupport::LaunchFixture;

namespace {

using testsupport::at;
using testsupport::colourNear;
using testsupport::Rgb;

int changedPixels(const hostkit::Frame& before, const hostkit::Frame& after) {
  int changed = 0;
  for (size_t i = 0; i + 2 < before.rgba.size() && i + 2 < after.rgba.size(); i += 4) {
    changed += before.rgba[i] != after.rgba[i] || before.rgba[i + 1] != after.rgba[i + 1] ||
               before.rgba[i + 2] != after.rgba[i + 2];
  }
  return changed;
}

// Points along the row of a menu item that show its white text.
int whiteAlong(const hostkit::Frame& frame, testsupport::tour::Stop stop) {
  const testsupport::tour::Spot item = testsupport::tour::menuItem(stop);
  int white = 0;
  for (int x = 20; x < 300; ++x) white += colourNear(at(frame, x, static_cast<int>(item.y)), {255, 255, 255}, 20);
  return white;
}

TEST(HelloSample, DrawsMovesAndAnswersTaps) {
  LaunchFixture app("iphone-retina", SHELL_SOURCE_DIR "/samples/hello");
  app.launch();
  app.stepFrames(2);
  const hostkit::CaptureSink& sink = hostkit::CaptureSink::shared();
  const hostkit::Frame first = sink.lastFrame();
  ASSERT_EQ(first.width, 640);
  ASSERT_EQ(first.height, 960);

  // The gradient backdrop: its start colour on top, its end colour below.
  EXPECT_TRUE(colourNear(at(first, 5, 479), {20, 40, 110}, 3));
  EXPECT_TRUE(colourNear(at(first, 5, 0), {110, 30, 90}, 3));
  // The translucent white band starts across the middle, behind the ring.
  EXPECT_GT(at(first, 5, 240)[0], 120) << "band over the backdrop";
  // The menu's first and last items.
  EXPECT_GT(whiteAlong(first, testsupport::tour::Stop::SpritesAndActions), 5);
  EXPECT_GT(whiteAlong(first, testsupport::tour::Stop::ScriptHttpRequest), 5);
  // Nothing is left black.
  for (int y = 0; y < 480; y += 40) {
    for (int x = 0; x < 320; x += 40) {
      EXPECT_NE(at(first, x, y), (Rgb{0, 0, 0})) << x << "," << y;
    }
  }

  // The band sweeps.
  app.stepFrames(30);
  EXPECT_GT(changedPixels(first, sink.lastFrame()), 10000);

  // A tap outside the menu reaches the backdrop's script touch handler,
  // which swaps the lower colour; a second tap swaps it back.
  testsupport::tour::tap(testsupport::tour::kBackdrop);
  app.stepFrames(1);
  EXPECT_TRUE(colourNear(at(sink.lastFrame(), 5, 0), {200, 120, 20}, 3));
  testsupport::tour::tap({10, 470});
  app.stepFrames(1);
  EXPECT_TRUE(colourNear(at(sink.lastFrame(), 5, 0), {110, 30, 90}, 3));
  freeSampleTextures(app);
}

}  // namespace
