/*
 * Draws plain colour layers and reads pixels back to check the area they fill, how they blend and
 * the GL state they leave. The ColorLayerDraw tests share one path: build a layer, put it over
 * opaque blue with onBlue when the result depends on what lies below, call render, then compare
 * pixelAt with a colour worked out by hand. The geometry test draws nothing and reads the vertex
 * and colour arrays directly. It doesn't use the fixture, so it restores the shared director's
 * scale factor and drains the pool itself.
 */
#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <vector>

#include "crane2d/CCDirector.h"
#include "crane2d/layers_scenes_transitions_nodes/CCLayerColor.h"
#include "crane2d/platform/ios/EAGLView.h"
#include "crane2d/support/CCPointExtension.h"
#include "tests/support/crane2d/RenderReadback.h"

namespace {

using namespace crane2d;
using testsupport::pixelAt;
using testsupport::render;
using testsupport::Rgb;

// What a pixel reads where no layer was drawn, so it marks the outside of a layer rendered on its
// own.
const Rgb kBlack{0, 0, 0};
const Rgb kRed{255, 0, 0};
const Rgb kBlue{0, 0, 255};

class ColorLayerDraw : public ::testing::Test {
 protected:
  // The projection belongs to the shared director, so it is set for each test rather than assumed.
  // The probes then take one point as one pixel.
  void SetUp() override {
    ASSERT_TRUE(testsupport::ensureGLView());
    EAGLView::sharedEGLView()->layoutIfNeeded();
    CCDirector::sharedDirector()->setProjection(kCCDirectorProjection2D);
  }
  void TearDown() override { testsupport::drainPool(); }

  // A window-sized opaque blue layer with `top` on it at (50, 50).
  static CCLayerColor* onBlue(CCLayerColor* top) {
    // The child is placed relative to the background, so a 100 x 100 layer covers pixels 50 to
    // 149. That is why later tests probe (100, 100) for its middle and (200, 200) for plain blue.
    CCLayerColor* background = CCLayerColor::layerWithColor(ccc4(0, 0, 255, 255));
    top->setPosition(ccp(50, 50));
    background->addChild(top);
    return background;
  }
};

TEST_F(ColorLayerDraw, FillsItsContentRectangleFromItsLowerLeftCorner) {
  CCLayerColor* layer = CCLayerColor::layerWithColorWidthHeight(ccc4(255, 0, 0, 255), 100, 50);
  layer->setPosition(ccp(20, 30));
  render(layer);
  struct Probe {
    int x, y;
    Rgb expected;
  };
  // The far edges are exclusive: from x = 20 a width of 100 ends at pixel 119, and from y = 30 a
  // height of 50 ends at 79. The black probes lie one pixel beyond each side.
  const Probe probes[] = {
      {20, 30, kRed},   {119, 79, kRed},   {70, 55, kRed},  // corners and middle
      {19, 55, kBlack}, {120, 55, kBlack}, {70, 29, kBlack}, {70, 80, kBlack},
  };
  for (const Probe& probe : probes) {
    EXPECT_EQ(pixelAt(probe.x, probe.y), probe.expected) << "at " << probe.x << "," << probe.y;
  }
}

TEST_F(ColorLayerDraw, WindowSizedFactoriesCoverTheWindowAndNodeDrawsNothing) {
  render(CCLayerColor::layerWithColor(ccc4(255, 0, 0, 255)));
  EXPECT_EQ(pixelAt(0, 0), kRed);
  // The last pixel of the 480 x 320 window; together with (0, 0) it shows that the layer spans the
  // window's diagonal.
  EXPECT_EQ(pixelAt(479, 319), kRed);

  // node(): window-sized, black and fully transparent.
  CCLayerColor* empty = CCLayerColor::node();
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->getContentSize().width, 480);
  EXPECT_EQ(empty->getContentSize().height, 320);
  EXPECT_EQ(empty->getOpacity(), 0);
  // Drawn over blue because a black layer on the black background would look the same whether or
  // not it was transparent.
  render(onBlue(empty));
  EXPECT_EQ(pixelAt(240, 160), kBlue);
}

TEST_F(ColorLayerDraw, OpacityBlendsTheColourOverWhatIsBelow) {
  for (int opacity : {255, 192, 128, 64, 0}) {
    CCLayerColor* red = CCLayerColor::layerWithColorWidthHeight(
        ccc4(255, 0, 0, static_cast<GLubyte>(opacity)), 100, 100);
    render(onBlue(red));
    const int r = opacity;
    // The source is weighted by its alpha and the blue below by the rest: opacity 192 gives red
    // 192 and blue 63. The tolerance of 1 covers rounding in the blend.
    const Rgb expected{static_cast<std::uint8_t>(r), 0, static_cast<std::uint8_t>(255 - r)};
    EXPECT_TRUE(testsupport::near(pixelAt(100, 100), expected, 1))
        << "opacity " << opacity << ": " << int(pixelAt(100, 100)[0]) << ","
        << int(pixelAt(100, 100)[2]);
    EXPECT_EQ(pixelAt(200, 200), kBlue);
  }
}

TEST_F(ColorLayerDraw, ColourAndOpacitySettersRecolourEveryVertex) {
  CCLayerColor* layer = CCLayerColor::layerWithColorWidthHeight(ccc4(255, 0, 0, 255), 100, 100);
  layer->setColor(ccc3(0, 255, 0));
  layer->setOpacity(128);
  for (int i = 0; i < 4; ++i) {
    const ccColor4B& color = layer->getSquareColors()[i];
    // The stored colour keeps its full 255 at opacity 128: opacity goes into the alpha byte only
    // and is not multiplied into the colour. The inner parentheses keep the macro from splitting
    // its arguments at the braces' commas.
    EXPECT_EQ((Rgb{color.r, color.g, color.b}), (Rgb{0, 255, 0}));
    EXPECT_EQ(color.a, 128);
  }
  render(onBlue(layer));
  // Green is 255 x 128 / 255 = 128, and blue keeps the remaining 127.
  EXPECT_TRUE(testsupport::near(pixelAt(100, 100), (Rgb{0, 128, 127}), 1));
}

TEST_F(ColorLayerDraw, OwnBlendFunctionIsUsedAndTheDefaultStateRestored) {
  struct Case {
    ccBlendFunc blend;
    Rgb expected;
  };
  // The red is opaque, so one minus its alpha is 0 and the last two rows both hide the blue. With
  // GL_ONE for both factors the channels add up: 255 red plus 255 blue.
  const Case cases[] = {
      {{GL_ONE, GL_ONE}, {255, 0, 255}},         // additive over blue
      {{GL_ZERO, GL_ONE}, kBlue},                // leaves the destination
      {{GL_ONE, GL_ONE_MINUS_SRC_ALPHA}, kRed},  // the default
      {{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}, kRed},
  };
  for (const Case& c : cases) {
    CCLayerColor* layer = CCLayerColor::layerWithColorWidthHeight(ccc4(255, 0, 0, 255), 100, 100);
    layer->setBlendFunc(c.blend);
    EXPECT_EQ(layer->getBlendFunc().src, c.blend.src);
    render(onBlue(layer));
    EXPECT_EQ(pixelAt(100, 100), c.expected) << c.blend.src << "," << c.blend.dst;

    // Read straight after the draw: whatever blend function the layer used, the default has to be
    // back for the next node, along with the texture unit and the client arrays.
    GLint src = 0, dst = 0;
    glGetIntegerv(GL_BLEND_SRC, &src);
    glGetIntegerv(GL_BLEND_DST, &dst);
    EXPECT_EQ(src, GL_ONE);
    EXPECT_EQ(dst, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    EXPECT_TRUE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_TRUE(glIsEnabled(GL_COLOR_ARRAY));
  }
}

// The square is half-covered by neither setting: had the alpha of 0.25 been applied, blue would
// show through, and a red multiplier of 0 would have removed the red.
TEST_F(ColorLayerDraw, NodeAlphaAndColourMultiplierLeaveTheLookAlone) {
  CCLayerColor* layer = CCLayerColor::layerWithColorWidthHeight(ccc4(255, 0, 0, 255), 100, 100);
  layer->setAlpha(0.25f);
  layer->setColorMultiplier(ccColor4F{0, 0.5f, 0.5f, 0.5f});
  render(onBlue(layer));
  EXPECT_EQ(pixelAt(100, 100), kRed);
}

// Vertices are kept in pixels: at a content-scale factor of 2 the strip is
// twice the point size.
TEST(ColorLayerGeometry, VerticesFollowTheContentSizeInPixels) {
  CCDirector* director = CCDirector::sharedDirector();
  // Kept for the restore at the end. The checks in between are EXPECTs, which carry on after a
  // failure, so the restore still runs.
  const float factor = director->getContentScaleFactor();
  // Set before the layer is created, since its vertices are worked out in pixels at that point.
  director->setContentScaleFactor(2);
  CCLayerColor* layer = CCLayerColor::layerWithColorWidthHeight(ccc4(255, 0, 0, 128), 100, 50);
  // Reads the vertices afresh on each call, so it can be used again after every resize.
  auto corners = [layer] {
    std::vector<float> values;
    for (int i = 0; i < 4; ++i) {
      values.push_back(layer->getSquareVertices()[i].x);
      values.push_back(layer->getSquareVertices()[i].y);
    }
    return values;
  };
  // Strip order: lower left, lower right, upper left, upper right. The 100 x 50 points become 200
  // x 100 pixels.
  EXPECT_EQ(corners(), (std::vector<float>{0, 0, 200, 0, 0, 100, 200, 100}));
  for (int i = 0; i < 4; ++i) {
    const ccColor4B& color = layer->getSquareColors()[i];
    EXPECT_EQ((std::vector<int>{color.r, color.g, color.b, color.a}),
              (std::vector<int>{255, 0, 0, 128}));
  }

  // Only the width changes: 30 points become 60 pixels while the height stays at 50 points, or 100
  // pixels. changeHeight likewise leaves the 60 alone.
  layer->changeWidth(30);
  EXPECT_EQ(layer->getContentSize().width, 30);
  EXPECT_EQ(layer->getContentSize().height, 50);
  EXPECT_EQ(corners(), (std::vector<float>{0, 0, 60, 0, 0, 100, 60, 100}));
  layer->changeHeight(10);
  EXPECT_EQ(corners(), (std::vector<float>{0, 0, 60, 0, 0, 20, 60, 20}));
  layer->changeWidthAndHeight(5, 6);
  EXPECT_EQ(corners(), (std::vector<float>{0, 0, 10, 0, 0, 12, 10, 12}));

  director->setContentScaleFactor(factor);
  testsupport::drainPool();
}

}  // namespace
