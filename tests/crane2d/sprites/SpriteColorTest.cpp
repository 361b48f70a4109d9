/*
 * Checks how a sprite turns colour, opacity and multiplier into the colours of its four vertices.
 * The texture's alpha kind decides the blend function and whether opacity also scales red, green
 * and blue. The table covers combinations of these inputs, and the later tests cover changing that
 * flag by hand and opacity inherited from a parent at draw time. Fractions are cut off, not
 * rounded, in the expected bytes.
 */
#include <gtest/gtest.h>

#include "crane2d/sprite_nodes/CCSprite.h"
#include "tests/crane2d/sprites/SpriteTestSupport.h"

namespace {

using namespace crane2d;
using testsupport::SpriteTest;

struct ColorCase {
  const char* name;
  bool premultiplied;  // the texture's alpha, which switches opacity-modifies-RGB
  ccColor3B color;
  GLubyte opacity;
  ccColor4F multiplier;
  ccColor4B vertex;
};

// With premultiplied alpha, opacity comes first: green 100 x 128 / 255 = 50, and a multiplier of
// 0.5 then makes it 25. With straight alpha the colour ignores opacity, so 200 x 0.25 = 50, while
// alpha 255 x 0.1 = 25.5 becomes 25.
const ColorCase kCases[] = {
    {"white", true, {255, 255, 255}, 255, {1, 1, 1, 1}, {255, 255, 255, 255}},
    {"multiplierTruncates", true, {255, 255, 255}, 255, {0.5f, 1, 1, 0.5f}, {127, 255, 255, 127}},
    {"opacityScalesColour", true, {255, 100, 0}, 128, {1, 1, 1, 1}, {128, 50, 0, 128}},
    {"opacityAndMultiplier", true, {255, 100, 0}, 128, {0.5f, 0.5f, 1, 1}, {64, 25, 0, 128}},
    {"straightAlpha", false, {200, 100, 50}, 128, {1, 1, 1, 1}, {200, 100, 50, 128}},
    {"straightAlphaMultiplier", false, {200, 100, 50}, 255, {0.25f, 1, 0, 0.1f}, {50, 100, 0, 25}},
};

class SpriteColor : public SpriteTest, public ::testing::WithParamInterface<ColorCase> {};

TEST_P(SpriteColor, VertexColour) {
  const ColorCase& c = GetParam();
  CCTexture2D* texture = c.premultiplied ? testsupport::sheetTexture()
                                         : testsupport::plainTexture(4, 4, {255, 255, 255, 128});
  CCSprite* sprite = CCSprite::spriteWithTexture(texture);
  EXPECT_EQ(sprite->getIsOpacityModifyRGB(), c.premultiplied);
  const ccBlendFunc blend = sprite->getBlendFunc();
  // Premultiplied colours already contain alpha, so the source factor is one; otherwise blending
  // has to multiply by it.
  EXPECT_EQ(blend.src, c.premultiplied ? GLenum(GL_ONE) : GLenum(GL_SRC_ALPHA));
  EXPECT_EQ(blend.dst, GLenum(GL_ONE_MINUS_SRC_ALPHA));

  sprite->setColor(c.color);
  sprite->setOpacity(c.opacity);
  sprite->setColorMultiplier(c.multiplier);
  // The sprite has one colour, so all four corners must agree.
  for (const ccV3F_C4B_T2F* v : {&sprite->getQuad().tl, &sprite->getQuad().bl, &sprite->getQuad().tr,
                                 &sprite->getQuad().br}) {
    EXPECT_EQ(v->colors.r, c.vertex.r);
    EXPECT_EQ(v->colors.g, c.vertex.g);
    EXPECT_EQ(v->colors.b, c.vertex.b);
    EXPECT_EQ(v->colors.a, c.vertex.a);
  }
  // The colour reads back as set.
  EXPECT_EQ(sprite->getColor().g, c.color.g);
}

// Test names may hold just letters, digits and underscores, and must be unique, so the name field
// of a case has to keep to that.
INSTANTIATE_TEST_SUITE_P(Colours, SpriteColor, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpriteTest, OpacityModifyFlagIsStoredOnly) {
  CCSprite* sprite = CCSprite::spriteWithTexture(testsupport::sheetTexture());
  sprite->setColor(ccc3(255, 100, 0));
  sprite->setOpacity(128);
  // Clearing the flag recomputes nothing. The getter now returns the stored scaled red, 128, and
  // the vertices keep green at 100 x 128 / 255 = 50.
  sprite->setIsOpacityModifyRGB(false);
  // The scaled colour stays in use until the next colour change.
  EXPECT_EQ(sprite->getColor().r, 128);
  EXPECT_EQ(sprite->getQuad().bl.colors.g, 50);
  sprite->setColor(ccc3(255, 100, 0));
  EXPECT_EQ(sprite->getQuad().bl.colors.g, 100);
}

TEST_F(SpriteTest, SelfRenderedOpacityFollowsCombinedAlpha) {
  CCNode* parent = CCNode::node();
  CCSprite* sprite = CCSprite::spriteWithTexture(testsupport::sheetTexture());
  parent->addChild(sprite);
  parent->setAlpha(0.5f);
  // Called for the drawing alone; the sampled pixel does not matter. Drawing sets the opacity from
  // the combined alpha: 255 x 0.5 = 127.5, cut to 127.
  renderAt(parent, 0, 0);
  EXPECT_EQ(sprite->getOpacity(), 127);
  // A script's opacity lasts until the next draw.
  sprite->setOpacity(255);
  renderAt(parent, 0, 0);
  EXPECT_EQ(sprite->getOpacity(), 127);
  EXPECT_EQ(sprite->getQuad().bl.colors.a, 127);
}

}  // namespace
