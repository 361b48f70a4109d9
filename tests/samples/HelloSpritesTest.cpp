// The sample's sprites end to end: the sheet's character steps through its
// cached walk, and the batched arrows move, turn (flipped) and change colour.
#include <gtest/gtest.h>

#include <array>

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

// The mean x of the points on row y between x0 and x1 that show the colour;
// -1 for none.
double meanX(const hostkit::Frame& frame, int y, int x0, int x1, const Rgb& colour) {
  double sum = 0;
  int count = 0;
  for (int x = x0; x <= x1; ++x) {
    if (colourNear(at(frame, x, y), colour, 12)) {
      sum += x;
      ++count;
    }
  }
  return count ? sum / count : -1;
}

TEST(HelloSample, SpritesWalkMoveTurnAndChangeColour) {
  LaunchFixture app("iphone-retina", SHELL_SOURCE_DIR "/samples/hello");
  app.launch();
  app.stepFrames(1);
  testsupport::tour::open(app, testsupport::tour::Stop::SpritesAndActions);
  app.stepFrames(1);
  const hostkit::CaptureSink& sink = hostkit::CaptureSink::shared();
  hostkit::Frame frame = sink.lastFrame();
  ASSERT_EQ(frame.width, 640);

  const Rgb walk1 = {220, 40, 40}, walk3 = {40, 80, 220};
  const Rgb firstTint = {255, 200, 0}, turnedTint = {255, 80, 160};
  // The character, three times its frame, high in the middle: first step.
  EXPECT_TRUE(colourNear(at(frame, 160, 392), walk1, 4));
  // The first arrow starts at (40, 60) in its colour.
  EXPECT_TRUE(colourNear(at(frame, 41, 60), firstTint, 12));

  // Half a second later: the third step, the first arrow gone on, and the
  // last one turned at the right wall, flipped (its head now on the left)
  // and recoloured.
  app.stepFrames(28);
  frame = sink.lastFrame();
  EXPECT_TRUE(colourNear(at(frame, 160, 392), walk3, 4));
  EXPECT_FALSE(colourNear(at(frame, 41, 60), firstTint, 40));
  const double centre = meanX(frame, 60, 250, 319, turnedTint);
  ASSERT_GT(centre, 0) << "the turned arrow shows its new colour";
  const double head = meanX(frame, 64, 250, 319, turnedTint);  // above the shaft: the head alone
  ASSERT_GT(head, 0);
  EXPECT_LT(head, centre) << "the head points left";
  freeSampleTextures(app);
}

}  // namespace
