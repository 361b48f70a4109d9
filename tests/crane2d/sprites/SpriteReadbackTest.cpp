#include <gtest/gtest.h>

#include "crane2d/sprite_nodes/CCSprite.h"
#include "crane2d/sprite_nodes/CCSpriteBatchNode.h"
#include "tests/crane2d/sprites/SpriteTestSupport.h"

namespace {

using namespace crane2d;

// The 64 x 64 quadrant picture at (100, 100) to (164, 164), flipped on X,
// tinted (255, 128, 128) and at half opacity: loose or batched, the same
// pixels reach the framebuffer.
class SpriteReadback : public testsupport::SpriteTest, public ::testing::WithParamInterface<bool> {
 protected:
  CCNode* scene() {
    CCNode* root = CCNode::node();
    CCSprite* sprite = nullptr;
    if (GetParam()) {
      CCSpriteBatchNode* batch = CCSpriteBatchNode::batchNodeWithTexture(testsupport::sheetTexture());
      sprite = CCSprite::spriteWithBatchNode(batch, CCRect(0, 0, 64, 64));
      batch->addChild(sprite);
      root->addChild(batch);
      sprite->setOpacity(127);  // batched sprites keep the opacity they are given
    } else {
      sprite = CCSprite::spriteWithTexture(testsupport::sheetTexture());
      root->addChild(sprite);
      sprite->setAlpha(0.5f);  // loose ones take it from their combined alpha
    }
    sprite->setAnchorPoint(CCPoint(0, 0));
    sprite->setPosition(CCPoint(100, 100));
    sprite->setFlipX(true);
    sprite->setColor(ccc3(255, 128, 128));
    return root;
  }
};

TEST_P(SpriteReadback, FlippedTintedFaded) {
  CCNode* root = scene();
  // Texel x tint x opacity over black, premultiplied: (255, 128, 128) at 127.
  const int full = 127, part = 64;
  expectNear(renderAt(root, 116, 148), {0, part, 0, 255}, 3);     // top left shows the green quadrant
  expectNear(renderAt(root, 148, 148), {full, 0, 0, 255}, 3);     // top right the red one
  expectNear(renderAt(root, 116, 116), {full, part, 0, 255}, 3);  // bottom left the yellow one
  expectNear(renderAt(root, 148, 116), {0, 0, part, 255}, 3);     // bottom right the blue one
  expectNear(renderAt(root, 90, 90), {0, 0, 0, 255}, 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, SpriteReadback, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "batched" : "loose"); });

}  // namespace
