/*
 * Exercises the atlas node's item arithmetic, its refusal of unusable input, and the colour and
 * blend state around a draw. Colours are checked through GL itself: the helper draws the node and
 * reads the current colour back, so both the stored tint and the multiplier are seen as they reach
 * the pipeline. The same helper asserts that the default blend function and the colour array are
 * back in place after the draw.
 */
#include <gtest/gtest.h>

#include "crane2d/base_nodes/CCAtlasNode.h"
#include "tests/crane2d/sprites/SpriteTestSupport.h"

namespace {

using namespace crane2d;

class AtlasNode : public testsupport::SpriteTest {
 protected:
  static CCAtlasNode* tiles(unsigned int w, unsigned int h, unsigned int items = 4) {
    return CCAtlasNode::atlasWithTileFile(testsupport::fixture("tiles.png").c_str(), w, h, items);
  }

  // The constant colour and blend function a draw leaves behind.
  static void drawAndRead(CCAtlasNode* node, GLfloat colour[4]) {
    // Starts from white so that a colour left by an earlier draw cannot pass for the one this draw
    // sets.
    glColor4f(1, 1, 1, 1);
    node->draw();
    glGetFloatv(GL_CURRENT_COLOR, colour);
    GLint src = 0, dst = 0;
    glGetIntegerv(GL_BLEND_SRC, &src);
    glGetIntegerv(GL_BLEND_DST, &dst);
    EXPECT_EQ(src, GL_ONE);
    EXPECT_EQ(dst, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_TRUE(glIsEnabled(GL_COLOR_ARRAY));
  }
};

TEST_F(AtlasNode, ItemSizeAndCounts) {
  CCDirector::sharedDirector()->setContentScaleFactor(2);
  CCAtlasNode* node = tiles(16, 16);
  ASSERT_NE(node, nullptr);
  // Sizes are given in points but kept in pixels: 16 points at scale 2 make 32 pixels. Rows and
  // columns are then counted in items of that size.
  EXPECT_EQ(node->getItemWidth(), 32u);
  EXPECT_EQ(node->getItemHeight(), 32u);
  EXPECT_EQ(node->getItemsPerRow(), 8u);
  EXPECT_EQ(node->getItemsPerColumn(), 2u);
  EXPECT_EQ(node->getQuadsToDraw(), 4u);
  EXPECT_EQ(tiles(300, 16)->getItemsPerRow(), 0u);  // narrower than one item
}

TEST_F(AtlasNode, EmptyItemsAndMissingImagesAreRefused) {
  EXPECT_EQ(tiles(0, 16), nullptr);
  EXPECT_EQ(tiles(16, 0), nullptr);
  CCDirector::sharedDirector()->setContentScaleFactor(0.5f);
  EXPECT_EQ(tiles(1, 16), nullptr);  // half a pixel truncates to none
  EXPECT_EQ(CCAtlasNode::atlasWithTileFile(testsupport::fixture("nothere.png").c_str(), 8, 8, 1), nullptr);
}

TEST_F(AtlasNode, ColourOpacityAndMultiplier) {
  CCAtlasNode* node = tiles(16, 16);
  ASSERT_TRUE(node->getIsOpacityModifyRGB());  // the PNG is premultiplied
  node->setColor(ccc3(255, 100, 0));
  node->setOpacity(128);
  EXPECT_EQ(node->getColor().r, 255);
  EXPECT_EQ(node->getColor().g, 100);
  GLfloat colour[4];
  drawAndRead(node, colour);
  EXPECT_NEAR(colour[0], 128 / 255.0f, 1e-3);
  // Opacity is multiplied into the colour in whole bytes: 100 * 128 / 255 is 50.2, which truncates
  // to 50, while 255 gives 128.
  EXPECT_NEAR(colour[1], 50 / 255.0f, 1e-3);
  EXPECT_NEAR(colour[2], 0, 1e-3);
  EXPECT_NEAR(colour[3], 128 / 255.0f, 1e-3);
  node->setIsOpacityModifyRGB(false);
  // With the flag off the getter returns the stored, already multiplied colour, so 128 appears
  // where 255 was set.
  EXPECT_EQ(node->getColor().r, 128);  // the colour in use, until the next change
  EXPECT_EQ(node->getColor().g, 50);

  CCAtlasNode* plain = tiles(16, 16);
  plain->setColorMultiplier(ccColor4F{0.5f, 1, 1, 0.5f});
  drawAndRead(plain, colour);
  EXPECT_NEAR(colour[0], 0.5f, 1e-3);
  EXPECT_NEAR(colour[1], 1, 1e-3);
  EXPECT_NEAR(colour[3], 0.5f, 1e-3);
  plain->setQuadsToDraw(0);
  drawAndRead(plain, colour);
}

TEST_F(AtlasNode, StraightAlphaTextureSwitchesBlending) {
  CCAtlasNode* node = tiles(16, 16);
  node->setTexture(testsupport::plainTexture(64, 64, {255, 255, 255, 128}));
  EXPECT_FALSE(node->getIsOpacityModifyRGB());
  EXPECT_EQ(node->getBlendFunc().src, GLenum(GL_SRC_ALPHA));
  GLfloat colour[4];
  drawAndRead(node, colour);  // restores the default blend function
  // A null texture does not leave the node without one.
  node->setTexture(nullptr);
  EXPECT_NE(node->getTexture(), nullptr);
}

}  // namespace
