// The sample's actions end to end: the ring's squares pulse and tint through
// eased actions that repeat forever, and a tap makes a square jump. Square 1
// pulses over 0.5 s each way and tints to white and back over 1 s each way.
#include <gtest/gtest.h>

#include <cmath>

#include "crane2d/CCDirector.h"
#include "crane2d/layers_scenes_transitions_nodes/CCScene.h"
#include "crane2d/platform/ios/EAGLView.h"
#include "crane2d/support/CCPointExtension.h"
#include "hostkit/gl/CaptureSink.h"
#include "hostkit/ui/input/InputDriver.h"
#include "tests/samples/SampleFrames.h"
#include "tests/samples/SampleTextures.h"
#include "tests/support/ios/LaunchFixture.h"
#include "tests/support/ios/SampleTour.h"

using testsupport::LaunchFixture;

namespace {

using namespace crane2d;
using testsupport::atPoint;
using testsupport::colourNear;
using testsupport::Rgb;

// Where a 40-point square's middle is on the screen.
CCPoint middleOf(CCNode* square) { return square->convertToWorldSpace(ccp(20, 20)); }

// A point `distance` further out from the ring's centre than `point`.
CCPoint outward(const CCPoint& point, float distance) {
  CCPoint radial = ccpSub(point, ccp(160, 240));
  return ccpAdd(point, ccpMult(radial, distance / ccpLength(radial)));
}

TEST(HelloSample, SquaresPulseTintAndJumpThroughActions) {
  LaunchFixture app("iphone-retina", SHELL_SOURCE_DIR "/samples/hello");
  app.launch();
  app.stepFrames(1);
  testsupport::tour::open(app, testsupport::tour::Stop::SpritesAndActions);
  app.stepFrames(1);
  CCNode* root = CCDirector::sharedDirector()->getRunningScene()->getChildByTag(1);
  ASSERT_NE(root, nullptr);
  CCNode* square = root->getChildByTag(101);
  ASSERT_NE(square, nullptr);
  const CCPoint home = ccpAdd(square->getPosition(), ccp(20, 20));
  // The first square sits 80 points right of the centre (barely turned yet).
  EXPECT_TRUE(colourNear(atPoint(ccp(240, 240)), {40, 225, 160}, 3));
  EXPECT_TRUE(colourNear(atPoint(middleOf(square)), {40, 225, 160}, 3));

  // Half a second in: grown to 1.25, so 23 points out from its middle is
  // still the square; the tint is half way to white.
  app.stepFrames(29);
  CCPoint middle = middleOf(square);
  EXPECT_TRUE(colourNear(atPoint(outward(middle, 23)), atPoint(middle), 4));
  EXPECT_GT(atPoint(middle)[0], 120);

  // One second in: shrunk to 0.8 and white.
  app.stepFrames(30);
  middle = middleOf(square);
  EXPECT_TRUE(colourNear(atPoint(middle), {255, 255, 255}, 12));
  EXPECT_FALSE(colourNear(atPoint(outward(middle, 23)), atPoint(middle), 40));

  // A tap lifts square 1 off its place: 0.3 s later it is 40 points up.
  hostkit::TouchDriver finger(*EAGLView::sharedEGLView());
  finger.began({{0, 300, 20}});
  finger.ended({{0, 300, 20}});
  app.stepFrames(19);
  middle = middleOf(square);
  const CCPoint homeOnScreen = root->convertToWorldSpace(home);
  EXPECT_NEAR(ccpDistance(middle, homeOnScreen), 40, 2);
  EXPECT_FALSE(colourNear(atPoint(homeOnScreen), atPoint(middle), 40)) << "its place is empty";

  // And lands back there.
  app.stepFrames(30);
  EXPECT_LT(ccpDistance(middleOf(square), root->convertToWorldSpace(home)), 0.5f);
  EXPECT_TRUE(colourNear(atPoint(root->convertToWorldSpace(home)), atPoint(middleOf(square)), 2));
  freeSampleTextures(app);
}

}  // namespace
