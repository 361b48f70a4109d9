/*
 * Checks how a gradient layer turns two colours, their opacities and a direction vector into four
 * corner colours, and that a drawn frame shows the resulting blend. The first four tests read the
 * corner array straight from the layer through corners(), so they need no rendering and see what
 * each setter left behind. The last test draws a layer and samples the screen. Layers come
 * autoreleased from the class's factories, so a test reads them first and drains the pool as its
 * last step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "crane2d/CCDirector.h"
#include "crane2d/layers_scenes_transitions_nodes/CCLayerGradient.h"
#include "crane2d/platform/ios/EAGLView.h"
#include "crane2d/support/CCPointExtension.h"
#include "tests/support/crane2d/RenderReadback.h"

namespace {

using namespace crane2d;

using Corner = std::vector<int>;  // r, g, b, a

// Corner colours in the order lower-left, lower-right, upper-left, upper-right.
std::vector<Corner> corners(CCLayerGradient* layer) {
  // Reads the layer's current corner array at the time of the call and copies it, so a result
  // taken before a setter does not follow later changes. Plain ints let a failed comparison print
  // as numbers.
  std::vector<Corner> result;
  for (int i = 0; i < 4; ++i) {
    const ccColor4B& c = layer->getSquareColors()[i];
    result.push_back({c.r, c.g, c.b, c.a});
  }
  return result;
}

const ccColor4B kRedStart = ccc4(255, 0, 0, 255);
const ccColor4B kBlueEnd = ccc4(0, 0, 255, 255);
const Corner kRedCorner{255, 0, 0, 255};
const Corner kBlueCorner{0, 0, 255, 255};

struct GradientCase {
  const char* name;
  CCPoint vector;
  bool compressed;
  std::vector<Corner> expected;  // lower-left, lower-right, upper-left, upper-right
};

TEST(GradientLayer, CornerColoursFollowTheVector) {
  // Halfway between red and blue is 127.5 in both channels, which is truncated to 127.
  const Corner mid{127, 0, 127, 255};
  // Without compression a vertical vector does not reach the full colours at the corners: 37 and
  // 217 are about 0.146 and 0.854 of 255, truncated, so each corner keeps roughly 85% of the
  // nearer colour. A vector with no usable direction (zero, not a number or infinite) is expected
  // to give the start colour at all four corners.
  const GradientCase cases[] = {
      // Start on top, full colours at the corners.
      {"down, compressed", ccp(0, -1), true, {kBlueCorner, kBlueCorner, kRedCorner, kRedCorner}},
      {"down, plain",
       ccp(0, -1),
       false,
       {{37, 0, 217, 255}, {37, 0, 217, 255}, {217, 0, 37, 255}, {217, 0, 37, 255}}},
      {"right, compressed", ccp(1, 0), true, {kRedCorner, kBlueCorner, kRedCorner, kBlueCorner}},
      {"longer vectors only give the direction", ccp(0, -7), true, {kBlueCorner, kBlueCorner, kRedCorner, kRedCorner}},
      {"diagonal, compressed", ccp(1, 1), true, {kRedCorner, mid, mid, kBlueCorner}},
      {"diagonal backwards, compressed", ccp(-1, -1), true, {kBlueCorner, mid, mid, kRedCorner}},
      {"no direction", ccp(0, 0), true, {kRedCorner, kRedCorner, kRedCorner, kRedCorner}},
      {"no direction, plain", ccp(0, 0), false, {kRedCorner, kRedCorner, kRedCorner, kRedCorner}},
      {"not a number", ccp(NAN, 1), true, {kRedCorner, kRedCorner, kRedCorner, kRedCorner}},
      {"infinite", ccp(INFINITY, 0), true, {kRedCorner, kRedCorner, kRedCorner, kRedCorner}},
  };
  for (const GradientCase& c : cases) {
    CCLayerGradient* layer = CCLayerGradient::layerWithColor(kRedStart, kBlueEnd, c.vector);
    ASSERT_NE(layer, nullptr);
    // The corners are read right after this call with no drawing in between, so the setter itself
    // has to bring them up to date.
    layer->setIsCompressedInterpolation(c.compressed);
    EXPECT_EQ(corners(layer), c.expected) << c.name;
  }
  testsupport::drainPool();
}

TEST(GradientLayer, TwoColourFormPointsDownWithCompressedInterpolation) {
  CCLayerGradient* layer =
      CCLayerGradient::layerWithColor(ccc4(10, 20, 30, 200), ccc4(40, 50, 60, 100));
  EXPECT_EQ(layer->getVector().x, 0);
  EXPECT_EQ(layer->getVector().y, -1);
  EXPECT_TRUE(layer->getIsCompressedInterpolation());
  // The start colour is the layer colour at full layer opacity.
  EXPECT_EQ(layer->getStartColor().r, 10);
  EXPECT_EQ(layer->getColor().b, 30);
  EXPECT_EQ(layer->getOpacity(), 255);
  // Each end keeps its own opacity apart from the layer's. With the layer at 255 the corner alphas
  // are exactly 200 and 100.
  EXPECT_EQ(layer->getStartOpacity(), 200);
  EXPECT_EQ(layer->getEndOpacity(), 100);
  EXPECT_EQ(layer->getEndColor().g, 50);
  EXPECT_EQ(corners(layer),
            (std::vector<Corner>{
                {40, 50, 60, 100}, {40, 50, 60, 100}, {10, 20, 30, 200}, {10, 20, 30, 200}}));
  // The layer opacity scales both ends' opacity (truncated).
  layer->setOpacity(128);
  EXPECT_EQ(corners(layer)[2][3], 100);  // 200 x 128/255
  EXPECT_EQ(corners(layer)[0][3], 50);   // 100 x 128/255
  testsupport::drainPool();
}

TEST(GradientLayer, EverySetterRecolours) {
  // With the default downward vector, corner 0 (lower-left) shows the end colour and corner 3
  // (upper-right) the start colour. The checks below pick their corner by that until the vector is
  // turned round.
  CCLayerGradient* layer = CCLayerGradient::layerWithColor(kRedStart, kBlueEnd);
  layer->setEndColor(ccc3(0, 255, 0));
  EXPECT_EQ(corners(layer)[0], (Corner{0, 255, 0, 255}));
  layer->setStartColor(ccc3(1, 2, 3));
  EXPECT_EQ(corners(layer)[3], (Corner{1, 2, 3, 255}));
  layer->setStartOpacity(7);
  EXPECT_EQ(corners(layer)[3][3], 7);
  layer->setEndOpacity(9);
  EXPECT_EQ(corners(layer)[0][3], 9);
  layer->setVector(ccp(0, 1));  // start at the bottom now
  EXPECT_EQ(corners(layer)[0], (Corner{1, 2, 3, 7}));
  layer->setIsCompressedInterpolation(false);
  EXPECT_FALSE(layer->getIsCompressedInterpolation());
  // Corner 0 is now a mixture. With the 85 to 15 split from the first test, green would be about
  // 0.854 x 2 + 0.146 x 255, or 39, instead of 2.
  EXPECT_NE(corners(layer)[0], (Corner{1, 2, 3, 7}));
  testsupport::drainPool();
}

TEST(GradientLayer, NodeStartsEmptyAndWindowSized) {
  CCLayerGradient* layer = CCLayerGradient::node();
  // Unlike the coloured factory, this one leaves the vector at (0, 0) and compression off, so a
  // caller has to set both to get the usual top to bottom blend.
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->getContentSize().width, CCDirector::sharedDirector()->getWinSize().width);
  EXPECT_EQ(layer->getOpacity(), 0);
  EXPECT_EQ(layer->getVector().x, 0);
  EXPECT_EQ(layer->getVector().y, 0);
  EXPECT_FALSE(layer->getIsCompressedInterpolation());
  EXPECT_EQ(corners(layer), (std::vector<Corner>(4, Corner{0, 0, 0, 0})));
  testsupport::drainPool();
}

TEST(GradientLayer, DrawsTheBlendAcrossTheWindow) {
  ASSERT_TRUE(testsupport::ensureGLView());
  // Layout and projection are settled before the frame is drawn, so that the pixel positions
  // sampled below match the layer's points.
  EAGLView::sharedEGLView()->layoutIfNeeded();
  CCDirector::sharedDirector()->setProjection(kCCDirectorProjection2D);
  testsupport::render(CCLayerGradient::layerWithColor(kRedStart, kBlueEnd));
  // Rows count from the bottom, so row 319 is the top edge, where the start colour belongs. Row
  // 160 is the middle and gets about half of each colour. It is sampled at a different column
  // because a vertical blend must not depend on x.
  EXPECT_TRUE(testsupport::near(testsupport::pixelAt(240, 319), (testsupport::Rgb{255, 0, 0}), 2));
  EXPECT_TRUE(testsupport::near(testsupport::pixelAt(240, 0), (testsupport::Rgb{0, 0, 255}), 2));
  EXPECT_TRUE(testsupport::near(testsupport::pixelAt(10, 160), (testsupport::Rgb{127, 0, 127}), 3));
  testsupport::drainPool();
}

}  // namespace
