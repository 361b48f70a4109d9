// The sample's framework node end to end: a tap on the arrow on the left
// reaches its script listener through the touch layer, which runs a
// VLAlphaTo to 0.3 over half a second.
#include <gtest/gtest.h>

#include <cmath>

#include "crane2d/CCDirector.h"
#include "crane2d/layers_scenes_transitions_nodes/CCScene.h"
#include "crane2d/platform/ios/EAGLView.h"
#include "hostkit/gl/CaptureSink.h"
#include "hostkit/ui/input/InputDriver.h"
#include "tests/samples/SampleFrames.h"
#include "tests/samples/SampleTextures.h"
#include "tests/support/ios/LaunchFixture.h"
#include "tests/support/ios/SampleTour.h"

namespace {

using namespace crane2d;
using testsupport::atPoint;
using testsupport::colourNear;
using testsupport::LaunchFixture;
using testsupport::Rgb;

TEST(HelloSample, TappingTheFrameworkNodeFadesItThroughItsScriptListener) {
  LaunchFixture app("iphone-retina", SHELL_SOURCE_DIR "/samples/hello");
  app.launch();
  app.stepFrames(1);
  testsupport::tour::open(app, testsupport::tour::Stop::MovieClipsAndWidgets);
  app.stepFrames(1);
  CCNode* button = CCDirector::sharedDirector()->getRunningScene()->getChildByTag(50);
  ASSERT_NE(button, nullptr);
  // The arrow, a 16-point frame drawn twice its size, fills the node's lower-left 32 points.
  const CCPoint middle = button->convertToWorldSpace(CCPoint(16, 16));
  const Rgb opaque = atPoint(middle);

  // Elsewhere the node takes nothing.
  hostkit::TouchDriver finger(*EAGLView::sharedEGLView());
  const float viewHeight = CCDirector::sharedDirector()->getWinSize().height;
  finger.began({{0, 300, viewHeight - 100}});
  finger.ended({{0, 300, viewHeight - 100}});
  app.stepFrames(31);
  EXPECT_FLOAT_EQ(button->getAlpha(), 1.0f);

  finger.began({{0, middle.x, viewHeight - middle.y}});
  finger.ended({{0, middle.x, viewHeight - middle.y}});
  app.stepFrames(16);
  EXPECT_NEAR(button->getAlpha(), 0.65f, 0.05f) << "half way at a quarter second";
  app.stepFrames(16);
  EXPECT_NEAR(button->getAlpha(), 0.3f, 1e-4f);
  EXPECT_FALSE(colourNear(atPoint(middle), opaque, 30)) << "the arrow shows the backdrop through it";
  freeSampleTextures(app);
}

}  // namespace
