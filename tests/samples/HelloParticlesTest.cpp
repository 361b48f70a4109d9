// The sample's particles and effects: a textured fire preset that keeps
// emitting in the scene, and a streak that trails its circling dot.
#include <gtest/gtest.h>

#include "tests/support/ios/LaunchFixture.h"
#include "tests/support/ios/SampleTour.h"

using testsupport::LaunchFixture;

namespace {

TEST(HelloParticles, TheFireBurnsInTheScene) {
  LaunchFixture app("iphone-retina", SHELL_SOURCE_DIR "/samples/hello");
  app.launch();
  app.stepFrames(1);
  testsupport::tour::open(app, testsupport::tour::Stop::ParticlesAndEffects);
  app.stepFrames(29);
  const std::string fire = "require('bootstrap.Particles').fire";
  EXPECT_EQ(app.text("tostring(" + fire + ":getParent() ~= nil)"), "true");
  EXPECT_EQ(app.text("tostring(" + fire + ":getTexture() ~= nil)"), "true");
  EXPECT_EQ(app.text("tostring(" + fire + ":isFull())"), "false");
  EXPECT_GT(app.number("require('bootstrap.Particles').streak:getRibbon():getPositionX()"), -1e9);
}

}  // namespace
