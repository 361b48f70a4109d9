#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "crane2d/layers_scenes_transitions_nodes/CCLayerColor.h"
#include "crane2d/sprite_nodes/CCSprite.h"
#include "hostkit/gl/Frame.h"
#include "tests/crane2d/sprites/SpriteTestSupport.h"

namespace {

using namespace crane2d;
using testsupport::Rgba;
using testsupport::SpriteTest;

constexpr Rgba kBlack = {0, 0, 0, 255}, kRed = {255, 0, 0, 255}, kGreen = {0, 255, 0, 255}, kBlue = {0, 0, 255, 255},
               kYellow = {255, 255, 0, 255}, kMagenta = {255, 0, 255, 255};

struct Probe {
  int x, y;
  Rgba colour;
};

// Loose sprites in a row draw together; these frames are the ones they draw
// one by one.
class SpriteRun : public SpriteTest {
 protected:
  // A w x h sprite with its lower-left corner at (x, y).
  static CCSprite* placed(CCTexture2D* texture, float x, float y) {
    CCSprite* sprite = CCSprite::spriteWithTexture(texture);
    sprite->setAnchorPoint(CCPoint(0, 0));
    sprite->setPosition(CCPoint(x, y));
    return sprite;
  }

  static void expectFrame(CCNode* root, const std::vector<Probe>& probes) {
    renderAt(root, 0, 0);
    for (const Probe& probe : probes) {
      const auto pixel = hostkit::readFramebuffer(probe.x, probe.y, 1, 1).pixel(0, 0);
      SCOPED_TRACE(testing::Message() << "at (" << probe.x << ", " << probe.y << ")");
      expectNear({pixel[0], pixel[1], pixel[2], pixel[3]}, probe.colour, 3);
    }
  }
};

TEST_F(SpriteRun, OrderHoldsAcrossTexturesAndBlendFunctions) {
  CCTexture2D* red = testsupport::plainTexture(40, 40, kRed);
  CCTexture2D* green = testsupport::plainTexture(40, 40, kGreen);
  CCTexture2D* blue = testsupport::plainTexture(40, 40, kBlue);
  CCNode* root = CCNode::node();
  root->addChild(placed(red, 10, 10));
  root->addChild(placed(green, 30, 10));
  CCSprite* hidden = placed(green, 0, 0);
  hidden->setScale(4);
  hidden->setIsVisible(false);
  root->addChild(hidden);
  root->addChild(placed(red, 50, 10));
  CCSprite* added = placed(blue, 70, 10);
  added->setBlendFunc({GL_ONE, GL_ONE});
  root->addChild(added);
  root->addChild(placed(red, 100, 10));
  expectFrame(root, {{20, 30, kRed},
                     {40, 30, kGreen},
                     {60, 30, kRed},
                     {80, 30, kMagenta},  // the blue added onto the red below it
                     {95, 30, kBlue},
                     {105, 30, kRed},
                     {150, 30, kBlack},
                     {20, 100, kBlack}});
}

TEST_F(SpriteRun, ABlendFunctionSharedByTwoRowsEndsWithThem) {
  CCNode* root = CCNode::node();
  for (auto [colour, x] : {std::pair{kRed, 10.0f}, std::pair{kGreen, 30.0f}}) {
    CCSprite* added = placed(testsupport::plainTexture(40, 40, colour), x, 10);
    added->setBlendFunc({GL_ONE, GL_ONE});
    root->addChild(added);
  }
  // The sheet's lower-left quadrant is opaque blue, drawn with the usual blend.
  root->addChild(placed(testsupport::sheetTexture(), 40, 10));
  expectFrame(root, {{15, 20, kRed}, {35, 20, kYellow}, {45, 20, kBlue}, {45, 60, kRed}});
}

TEST_F(SpriteRun, OtherNodesAndZOrderKeepTheirPlace) {
  CCTexture2D* red = testsupport::plainTexture(40, 40, kRed);
  CCNode* root = CCNode::node();
  root->addChild(placed(red, 10, 10));
  CCLayerColor* layer = CCLayerColor::layerWithColorWidthHeight(ccc4(0, 255, 0, 255), 30, 30);
  layer->setPosition(CCPoint(20, 20));
  root->addChild(layer);
  root->addChild(placed(red, 40, 40));
  // A sprite with children: one behind its own picture, one in front.
  CCSprite* parent = placed(testsupport::sheetTexture(), 200, 100);
  parent->addChild(placed(red, 0, 0), -1);
  parent->addChild(placed(red, 48, 48), 1);
  root->addChild(parent);
  root->addChild(placed(red, 250, 100), -1);  // behind everything else
  expectFrame(root, {{15, 15, kRed},
                     {25, 25, kGreen},  // the layer over the first sprite
                     {45, 45, kRed},    // the last sprite over the layer
                     {210, 110, kBlue},
                     {230, 150, kRed},
                     {250, 150, kRed},  // the child in front of its parent's green
                     {258, 110, kYellow},
                     {270, 110, kRed}});
}

TEST_F(SpriteRun, FlipsTurnsAndScalesInOneRow) {
  CCTexture2D* sheet = testsupport::sheetTexture();
  CCNode* root = CCNode::node();
  CCSprite* flippedX = placed(sheet, 10, 10);
  flippedX->setFlipX(true);
  CCSprite* flippedY = placed(sheet, 90, 10);
  flippedY->setFlipY(true);
  CCSprite* turned = CCSprite::spriteWithTexture(sheet);
  turned->setPosition(CCPoint(202, 42));  // centred
  turned->setRotation(90);                // clockwise
  CCSprite* halved = placed(sheet, 250, 10);
  halved->setScale(0.5f);
  for (CCSprite* s : {flippedX, flippedY, turned, halved}) root->addChild(s);
  expectFrame(root, {{26, 58, kGreen},
                     {58, 58, kRed},
                     {26, 26, kYellow},
                     {58, 26, kBlue},
                     {106, 58, kBlue},
                     {138, 58, kYellow},
                     {106, 26, kRed},
                     {138, 26, kGreen},
                     {186, 58, kBlue},
                     {218, 58, kRed},
                     {186, 26, kYellow},
                     {218, 26, kGreen},
                     {258, 34, kRed},
                     {274, 18, kYellow},
                     {290, 30, kBlack}});
}

TEST_F(SpriteRun, OpacityAndColourFollowTheTree) {
  CCTexture2D* sheet = testsupport::sheetTexture();
  CCNode* root = CCNode::node();
  CCNode* faded = CCNode::node();
  faded->setAlpha(0.5f);
  root->addChild(faded);
  CCSprite* half = placed(sheet, 10, 10);
  CCSprite* whole = placed(sheet, 90, 10);
  whole->setIgnoreAlpha(true);
  CCSprite* tinted = placed(sheet, 170, 10);
  tinted->setColorMultiplier({0.5f, 1, 1, 1});
  for (CCSprite* s : {half, whole, tinted}) faded->addChild(s);
  expectFrame(root, {{26, 58, {127, 0, 0, 255}}, {106, 58, kRed}, {186, 58, {63, 0, 0, 255}}});

  // What scripts read back after the frame.
  EXPECT_EQ(half->getOpacity(), 127);
  EXPECT_EQ(whole->getOpacity(), 255);
  EXPECT_FLOAT_EQ(half->getCombinedAlpha(), 0.5f);
  EXPECT_EQ(half->getQuad().bl.vertices.x, 0);  // the quad stays in the sprite's own space
  EXPECT_EQ(half->getQuad().tr.vertices.y, 64);
  EXPECT_EQ(half->getQuad().bl.colors.a, 127);
}

TEST_F(SpriteRun, SpritesUnderATurnedParentShareItsMatrix) {
  CCTexture2D* red = testsupport::plainTexture(20, 20, kRed);
  CCTexture2D* green = testsupport::plainTexture(20, 20, kGreen);
  CCNode* root = CCNode::node();
  CCNode* turned = CCNode::node();
  turned->setPosition(CCPoint(100, 100));
  turned->setRotation(90);  // clockwise: local +x points down the screen
  turned->setScale(2);
  root->addChild(turned);
  turned->addChild(placed(red, 0, 0));
  turned->addChild(placed(green, 20, 0));
  CCSprite* hidden = placed(green, 0, 0);  // would cover the red one
  hidden->setIsVisible(false);
  turned->addChild(hidden);
  root->addChild(placed(green, 200, 10));
  // Local (0..20, 0..20) lands at x 100..140, y 60..100; local x 20..40 at y 20..60.
  expectFrame(root, {{120, 80, kRed}, {120, 40, kGreen}, {120, 120, kBlack}, {210, 20, kGreen}});
}

TEST_F(SpriteRun, TheNextFrameFollowsWhatChanged) {
  CCTexture2D* red = testsupport::plainTexture(20, 20, kRed);
  CCTexture2D* blue = testsupport::plainTexture(20, 20, kBlue);
  CCNode* root = CCNode::node();
  CCNode* tint = CCNode::node();
  root->addChild(tint);
  CCSprite* moving = placed(red, 10, 10);
  CCSprite* retextured = placed(red, 40, 10);
  CCSprite* under = placed(red, 70, 10);
  CCSprite* over = placed(blue, 75, 15);
  for (CCSprite* s : {moving, retextured, under, over}) tint->addChild(s);
  expectFrame(root, {{15, 15, kRed}, {45, 15, kRed}, {72, 12, kRed}, {80, 20, kBlue}});

  moving->setPosition(CCPoint(10, 50));
  retextured->setTexture(blue);
  tint->reorderChild(under, 1);  // now over the blue one
  // The grandparent's tint reaches the sprites' vertex colours at their next draw.
  root->setColorMultiplier({0.5f, 1, 0.5f, 1});
  expectFrame(root, {{15, 15, kBlack},
                     {15, 55, {127, 0, 0, 255}},
                     {45, 15, {0, 0, 127, 255}},
                     {80, 20, {127, 0, 0, 255}},
                     {92, 32, {0, 0, 127, 255}}});
}

TEST_F(SpriteRun, RowsBeyondSixteenBitIndicesDrawInOrder) {
  // One white texture tinted per sprite (straight alpha: the colour is used as
  // set), so every sprite stays in the same row.
  CCTexture2D* white = testsupport::plainTexture(4, 4, {255, 255, 255, 255});
  CCNode* root = CCNode::node();
  auto add = [&](float x, ccColor3B colour) {
    CCSprite* sprite = placed(white, x, 10);
    sprite->setColor(colour);
    root->addChild(sprite);
  };
  // 16384 quads fill the 16-bit index range; the next ones need a second draw.
  for (int i = 0; i < 16384; ++i) add(10, ccc3(255, 0, 0));
  add(10, ccc3(0, 255, 0));
  add(20, ccc3(0, 0, 255));
  expectFrame(root, {{12, 12, kGreen}, {22, 12, kBlue}, {30, 12, kBlack}});
}

}  // namespace
