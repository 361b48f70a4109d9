// The sample game end to end: launched on samples/hello with a stepped
// clock, its frames are read back from the capture sink. One launch per
// process, as on the device: the scenes and touch registrations of a
// launch outlive its fixture.
#include <gtest/gtest.h>

#include "crane2d/platform/ios/EAGLView.h"
#include "hostkit/gl/CaptureSink.h"
#include "hostkit/gl/Frame.h"
#include "hostkit/ui/InputDriver.h"
#include "tests/samples/SampleFrames.h"
#include "tests/samples/SampleTextures.h"
#include "tests/support/ios/LaunchFixture.h"

using testsupport::LaunchFixture;

namespace {

using testsupport::at;
using testsupport::looksLike;
using testsupport::Rgb;

int changedPixels(const hostkit::Frame& before, const hostkit::Frame& after) {
  int changed = 0;
  for (size_t i = 0; i + 2 < before.rgba.size() && i + 2 < after.rgba.size(); i += 4) {
    changed += before.rgba[i] != after.rgba[i] || before.rgba[i + 1] != after.rgba[i + 1] ||
               before.rgba[i + 2] != after.rgba[i + 2];
  }
  return changed;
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
  EXPECT_TRUE(looksLike(at(first, 5, 479), {20, 40, 110}, 3));
  EXPECT_TRUE(looksLike(at(first, 5, 0), {110, 30, 90}, 3));
  // The translucent white band starts across the middle, behind the ring.
  EXPECT_GT(at(first, 5, 240)[0], 120) << "band over the backdrop";
  // The first square sits 80 points right of the centre (barely turned yet).
  EXPECT_TRUE(looksLike(at(first, 240, 240), {40, 225, 160}, 2));
  // Nothing is left black.
  for (int y = 0; y < 480; y += 40) {
    for (int x = 0; x < 320; x += 40) {
      EXPECT_NE(at(first, x, y), (Rgb{0, 0, 0})) << x << "," << y;
    }
  }

  // The ring turns and the band sweeps.
  app.stepFrames(30);
  EXPECT_GT(changedPixels(first, sink.lastFrame()), 10000);

  // A tap reaches the backdrop's script touch handler, which swaps the
  // lower colour; a second tap swaps it back.
  hostkit::TouchDriver finger(*crane2d::EAGLView::sharedEGLView());
  finger.began({{0, 100, 100}});
  finger.ended({{0, 100, 100}});
  app.stepFrames(1);
  EXPECT_TRUE(looksLike(at(sink.lastFrame(), 5, 0), {200, 120, 20}, 3));
  finger.began({{0, 10, 10}});
  finger.ended({{0, 10, 10}});
  app.stepFrames(1);
  EXPECT_TRUE(looksLike(at(sink.lastFrame(), 5, 0), {110, 30, 90}, 3));
  freeSampleTextures(app);
}

}  // namespace
