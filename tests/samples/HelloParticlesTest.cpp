// The sample's fire: a textured preset that keeps emitting in the scene.
#include <gtest/gtest.h>

#include "tests/support/ios/LaunchFixture.h"

using testsupport::LaunchFixture;

namespace {

TEST(HelloParticles, TheFireBurnsInTheScene) {
  LaunchFixture app("iphone-retina", SHELL_SOURCE_DIR "/samples/hello");
  app.launch();
  app.stepFrames(30);
  const std::string fire = "require('bootstrap.Particles').fire";
  EXPECT_EQ(app.text("tostring(" + fire + ":getParent() ~= nil)"), "true");
  EXPECT_EQ(app.text("tostring(" + fire + ":getTexture() ~= nil)"), "true");
  EXPECT_EQ(app.text("tostring(" + fire + ":isFull())"), "false");
}

}  // namespace
