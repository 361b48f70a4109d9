/*
 * Checks the quad a sprite builds from a sprite frame, and how sprites are created, sized and keep
 * their texture alive. Each table row feeds one parameterised run: a frame is made from the row, a
 * sprite from the frame, then the flips are set and size, corners and texture coordinates are
 * compared. The plain fixture tests cover null results, points against pixels, and reference
 * counts. They share the cached sheet and rely on the fixture resetting the content scale between
 * tests.
 */
#include <gtest/gtest.h>

#include "crane2d/sprite_nodes/CCSprite.h"
#include "crane2d/sprite_nodes/CCSpriteFrame.h"
#include "tests/crane2d/sprites/SpriteTestSupport.h"

namespace {

using namespace crane2d;
using testsupport::SpriteTest;

struct GeometryCase {
  const char* name;
  // With rotated set, this keeps the upright picture size; on the sheet the picture covers height
  // x width, so 10 x 20 takes up 20 x 10 texels.
  CCRect rect;
  bool rotated;
  CCPoint offset;
  CCSize original;
  // Divides the original size, the drawn size and the offset, but not the texture coordinates.
  // Zero gives the same result as 1.
  float frameScale;
  bool flipX, flipY;
  CCSize contentInPixels;
  CCPoint bottomLeft, topRight;        // self-rendered corners, pixels
  // v grows downward on the sheet, so an unflipped, unrotated picture has the larger v at its
  // bottom-left corner.
  ccTex2F texBottomLeft, texTopRight;  // on the 64 x 64 sheet
};

constexpr float k = 1.0f / 64;

// The lower-left corner is offset + (original - rect size) / 2, all divided by frameScale. For
// "trimmed", x is 3 + (30 - 20) / 2 = 8 and y is -1 + (20 - 10) / 2 = 4. For "frameScale2Offset",
// x is (4 + 10) / 2 = 7; flipping on X negates the offset, giving (-4 + 10) / 2 = 3.
const GeometryCase kGeometryCases[] = {
    {"plain", {0, 0, 32, 32}, false, {0, 0}, {32, 32}, 1, false, false, {32, 32}, {0, 0}, {32, 32},
     {0, 0.5f}, {0.5f, 0}},
    {"flipY", {0, 0, 32, 32}, false, {0, 0}, {32, 32}, 1, false, true, {32, 32}, {0, 0}, {32, 32},
     {0, 0}, {0.5f, 0.5f}},
    {"trimmed", {32, 0, 20, 10}, false, {3, -1}, {30, 20}, 1, false, false, {30, 20}, {8, 4}, {28, 14},
     {0.5f, 10 * k}, {52 * k, 0}},
    {"frameScale2", {0, 0, 100, 50}, false, {0, 0}, {120, 60}, 2, false, false, {60, 30}, {5, 2.5f},
     {55, 27.5f}, {0, 50 * k}, {100 * k, 0}},
    {"frameScale2Offset", {0, 0, 100, 50}, false, {4, 2}, {120, 60}, 2, false, false, {60, 30},
     {7, 3.5f}, {57, 28.5f}, {0, 50 * k}, {100 * k, 0}},
    {"frameScale2OffsetFlipX", {0, 0, 100, 50}, false, {4, 2}, {120, 60}, 2, true, false, {60, 30},
     {3, 3.5f}, {53, 28.5f}, {100 * k, 50 * k}, {0, 0}},
    {"frameScale0", {0, 0, 8, 8}, false, {0, 0}, {8, 8}, 0, false, false, {8, 8}, {0, 0}, {8, 8},
     {0, 8 * k}, {8 * k, 0}},
    {"rotated", {0, 0, 10, 20}, true, {0, 0}, {10, 20}, 1, false, false, {10, 20}, {0, 0}, {10, 20},
     {0, 0}, {20 * k, 10 * k}},
    {"rotatedFlipX", {0, 0, 10, 20}, true, {0, 0}, {10, 20}, 1, true, false, {10, 20}, {0, 0}, {10, 20},
     {0, 10 * k}, {20 * k, 0}},
    {"rotatedFlipY", {0, 0, 10, 20}, true, {0, 0}, {10, 20}, 1, false, true, {10, 20}, {0, 0}, {10, 20},
     {20 * k, 0}, {0, 10 * k}},
};

class SpriteGeometry : public SpriteTest, public ::testing::WithParamInterface<GeometryCase> {};

TEST_P(SpriteGeometry, ContentCornersAndTextureCoordinates) {
  const GeometryCase& c = GetParam();
  CCSpriteFrame* frame = CCSpriteFrame::frameWithTexture(testsupport::sheetTexture(), c.rect, c.rotated,
                                                         c.offset, c.original, c.frameScale);
  CCSprite* sprite = CCSprite::spriteWithSpriteFrame(frame);
  ASSERT_NE(sprite, nullptr);
  sprite->setFlipX(c.flipX);
  sprite->setFlipY(c.flipY);

  EXPECT_FLOAT_EQ(sprite->getContentSizeInPixels().width, c.contentInPixels.width);
  EXPECT_FLOAT_EQ(sprite->getContentSizeInPixels().height, c.contentInPixels.height);
  const ccV3F_C4B_T2F_Quad& quad = sprite->getQuad();
  // Two opposite corners fix the upright rectangle. Mirroring shows as u or v swapped between
  // them; on a rotated frame flipX swaps v instead of u, because the picture's x axis runs along
  // the sheet's y axis.
  EXPECT_FLOAT_EQ(quad.bl.vertices.x, c.bottomLeft.x);
  EXPECT_FLOAT_EQ(quad.bl.vertices.y, c.bottomLeft.y);
  EXPECT_FLOAT_EQ(quad.tr.vertices.x, c.topRight.x);
  EXPECT_FLOAT_EQ(quad.tr.vertices.y, c.topRight.y);
  EXPECT_FLOAT_EQ(quad.bl.texCoords.u, c.texBottomLeft.u);
  EXPECT_FLOAT_EQ(quad.bl.texCoords.v, c.texBottomLeft.v);
  EXPECT_FLOAT_EQ(quad.tr.texCoords.u, c.texTopRight.u);
  EXPECT_FLOAT_EQ(quad.tr.texCoords.v, c.texTopRight.v);

  // Flipping back and forth changes only the mirroring.
  sprite->setFlipX(!c.flipX);
  // The offset has to be mirrored afresh each time, not added up: in "frameScale2OffsetFlipX" the
  // right edge goes from 53 to 57 and must return to 53.
  sprite->setFlipX(c.flipX);
  EXPECT_FLOAT_EQ(sprite->getContentSizeInPixels().width, c.contentInPixels.width);
  EXPECT_FLOAT_EQ(sprite->getQuad().tr.vertices.x, c.topRight.x);

  // The displayed frame shows the same picture again.
  CCSprite* again = CCSprite::spriteWithSpriteFrame(sprite->displayedFrame());
  // The flips belong to the sprite and not to the frame, so the second sprite needs them set again
  // before its corners can match.
  again->setFlipX(c.flipX);
  again->setFlipY(c.flipY);
  EXPECT_FLOAT_EQ(again->getQuad().bl.vertices.x, c.bottomLeft.x);
  EXPECT_FLOAT_EQ(again->getQuad().tr.texCoords.u, c.texTopRight.u);
  EXPECT_TRUE(sprite->isFrameDisplayed(frame));
}

// The row name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Frames, SpriteGeometry, ::testing::ValuesIn(kGeometryCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpriteTest, FactoriesAndFailures) {
  CCTexture2D* sheet = testsupport::sheetTexture();
  CCSprite* whole = CCSprite::spriteWithTexture(sheet);
  ASSERT_NE(whole, nullptr);
  EXPECT_FLOAT_EQ(whole->getContentSize().width, 64);
  EXPECT_EQ(whole->getAnchorPoint().x, 0.5f);
  EXPECT_EQ(CCSprite::spriteWithTexture(sheet, CCRect(0, 0, 8, 8), CCPoint(1, 1)), nullptr);
  EXPECT_EQ(CCSprite::spriteWithTexture(nullptr), nullptr);
  EXPECT_EQ(CCSprite::spriteWithFile(testsupport::fixture("nothere.png").c_str()), nullptr);
  EXPECT_EQ(CCSprite::spriteWithSpriteFrame(nullptr), nullptr);
  EXPECT_EQ(CCSprite::spriteWithSpriteFrameName("no such frame"), nullptr);
  EXPECT_EQ(CCSprite::spriteWithBatchNode(nullptr, CCRect(0, 0, 1, 1)), nullptr);

  CCSprite* part = CCSprite::spriteWithFile(testsupport::fixture("sheet.png").c_str(), CCRect(32, 0, 32, 16));
  ASSERT_NE(part, nullptr);
  EXPECT_FLOAT_EQ(part->getTextureRect().origin.x, 32);
  EXPECT_FLOAT_EQ(part->getContentSize().height, 16);
  // The file is the one sheetTexture() loads, so the texture cache gives both the same object.
  EXPECT_EQ(part->getTexture(), sheet);
}

// Points double into pixels: origin 4 becomes 8 and width 8 becomes 16. The content size stays in
// points, while the quad is in pixels.
TEST_F(SpriteTest, TextureRectInPointsAtContentScaleTwo) {
  CCDirector::sharedDirector()->setContentScaleFactor(2);
  CCSprite* sprite = CCSprite::spriteWithTexture(testsupport::sheetTexture(), CCRect(4, 4, 8, 8));
  EXPECT_FLOAT_EQ(sprite->getTextureRectInPixels().origin.x, 8);
  EXPECT_FLOAT_EQ(sprite->getTextureRectInPixels().size.width, 16);
  EXPECT_FLOAT_EQ(sprite->getContentSize().width, 8);
  EXPECT_FLOAT_EQ(sprite->getQuad().tr.vertices.x, 16);
}

// Setting the texture a sprite already holds must not drop the last reference before taking the
// new one, or the texture would be destroyed during the call.
TEST_F(SpriteTest, SameTextureTwiceStaysAlive) {
  CCTexture2D* texture = testsupport::plainTexture(2, 2, {255, 0, 0, 255});
  CCSprite* sprite = CCSprite::spriteWithTexture(texture);
  // Keeps the sprite alive through the drain, which gives up the pool's references to both sprite
  // and texture.
  sprite->retain();
  testsupport::drainPool();
  ASSERT_EQ(texture->retainCount(), 1u);  // the sprite holds the only reference
  sprite->setTexture(texture);
  // Drained again so that a reference still waiting in the pool cannot distort the count.
  testsupport::drainPool();
  EXPECT_EQ(sprite->getTexture()->retainCount(), 1u);
  sprite->release();
}

}  // namespace
