// The sample's movie clip end to end: the star of the anim file is drawn at
// the clip, moves along its tween as frames pass and the end callback runs
// once per pass through the twelve frames.
#include <gtest/gtest.h>

#include "hostkit/gl/CaptureSink.h"
#include "tests/samples/SampleFrames.h"
#include "tests/samples/SampleTextures.h"
#include "tests/support/ios/LaunchFixture.h"
#include "tests/support/ios/SampleTour.h"

namespace {

using testsupport::colourNear;
using testsupport::LaunchFixture;
using testsupport::Rgb;

const Rgb kMagenta{255, 0, 255};

Rgb at(int x, int y) { return testsupport::at(hostkit::CaptureSink::shared().lastFrame(), x, y); }

TEST(HelloMovieClip, TheStarSlidesAlongItsTweenAndEndsAreCounted) {
  LaunchFixture app("iphone-retina", SHELL_SOURCE_DIR "/samples/hello");
  app.launch();
  app.stepFrames(1);
  testsupport::tour::open(app, testsupport::tour::Stop::MovieClipsAndWidgets);
  const std::string clip = "require('bootstrap.MovieClips').clip";
  ASSERT_EQ(app.text("tolua.type(" + clip + ")"), "VLMovieClip");
  EXPECT_EQ(app.text("tostring(" + clip + ":getFrameLength())"), "12");
  // Frame 0: the star (16 points wide) is centred on the clip at (250, 120).
  EXPECT_TRUE(colourNear(at(250, 120), kMagenta, 40));
  app.stepFrames(60);
  EXPECT_EQ(app.text("tostring(require('bootstrap.MovieClips').ends)"), "1");
  // Half way through the second pass the star is on its way right.
  app.stepFrames(30);
  const std::string x = app.text("tostring(" + clip + ":getChildByTagStr('star'):getPositionX())");
  EXPECT_GT(std::stof(x), 0.0f);
  app.stepFrames(30);
  EXPECT_EQ(app.text("tostring(require('bootstrap.MovieClips').ends)"), "2");
  freeSampleTextures(app);
}

}  // namespace
