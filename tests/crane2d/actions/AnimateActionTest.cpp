/*
 * Checks the actions that change a sprite's picture: frame animation with its reverse and restore
 * options, and the two flips. Each frame has its own x in the texture, so play can read the shown
 * frame from the sprite's texture rectangle after every manual step of the manager. The sprite
 * starts between two frames, which lets a test tell the untouched or restored state from every
 * real frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "crane2d/actions/CCActionAnimate.h"
#include "crane2d/actions/CCActionInstant.h"
#include "crane2d/sprite_nodes/CCAnimation.h"
#include "crane2d/sprite_nodes/CCSprite.h"
#include "crane2d/textures/CCTexture2D.h"
#include "tests/crane2d/actions/ActionTestSupport.h"
#include "tests/support/crane2d/SharedGLView.h"

namespace {

using namespace crane2d;
using namespace testsupport;

// A sprite and an animation of four 16 x 16 frames side by side in one
// texture; a frame is told by the x of the sprite's texture rectangle.
class SpriteActions : public ::testing::Test {
 protected:
  void SetUp() override {
    // The texture is uploaded to OpenGL, so a context has to exist before it is made.
    ASSERT_TRUE(testsupport::ensureGLView());
    std::vector<unsigned char> pixels(64 * 16 * 4, 255);
    auto* texture = new CCTexture2D();
    texture->initWithData(pixels.data(), kCCTexture2DPixelFormat_RGBA8888, 64, 16, CCSize(64, 16));
    texture->autorelease();
    auto* frames = new CCMutableArray<CCSpriteFrame*>();
    // The frames start at x 0, 16, 32 and 48. With the delay of 0.25 below, one pass takes 1
    // second.
    for (int i = 0; i < 4; ++i) frames->addObject(CCSpriteFrame::frameWithTexture(texture, CCRect(16.0f * i, 0, 16, 16)));
    animation = CCAnimation::animationWithFrames(frames, 0.25f);
    // Gives up only the reference from `new`; the animation keeps the list alive.
    frames->release();
    sprite = CCSprite::spriteWithTexture(texture, CCRect(8, 0, 16, 16));  // between frames 0 and 1
    sprite->retain();
    sprite->onEnter();
  }
  void TearDown() override {
    CCActionManager::sharedManager()->removeAllActions();
    sprite->onExit();
    sprite->release();
    drainPool();
  }

  // The frame shown after each step.
  std::vector<double> play(CCAction* action, const std::vector<double>& dts) {
    sprite->runAction(action);
    std::vector<double> shown;
    for (double dt : dts) {
      CCActionManager::sharedManager()->update(dt);
      // Dividing by the frame width gives the index: x 32 is frame 2, and the starting x of 8
      // reads as 0.5, which no frame gives.
      shown.push_back(sprite->getTextureRect().origin.x / 16);
    }
    return shown;
  }

  CCAnimation* animation = nullptr;
  CCSprite* sprite = nullptr;
};

// Elapsed time picks the frame: 0.125 is still frame 0, 0.25 is frame 1 and 0.75 is frame 3. At
// exactly 1.0 the index would be 4, so it is held at the last frame, which is why 3 appears three
// times.
TEST_F(SpriteActions, AnimateShowsEachFrameForItsQuarter) {
  CCAnimate* animate = CCAnimate::actionWithAnimation(animation, false);
  EXPECT_EQ(animate->getDuration(), 1.0);
  EXPECT_EQ(play(animate, {0, 0.125, 0.125, 0.125, 0.125, 0.125, 0.125, 0.125, 0.125}),
            (std::vector<double>{0, 0, 1, 1, 2, 2, 3, 3, 3}));
}

// Restoring is the default when no flag is given. At the end of the first run the sprite is back
// at x 8, read as 0.5. The second run spreads four frames over 2 seconds, so after 1 second it
// shows frame 2, and stopping it there leaves x at 32.
TEST_F(SpriteActions, AnimateRestoresTheFirstFrameWhenItStops) {
  EXPECT_EQ(play(CCAnimate::actionWithAnimation(animation), {0, 0.5, 0.5}), (std::vector<double>{0, 2, 0.5}));
  EXPECT_EQ(play(CCAnimate::actionWithDuration(2, animation, true), {0, 1}), (std::vector<double>{0, 2}));
  sprite->stopAllActions();  // removed, not finished: the frame stays
  EXPECT_EQ(sprite->getTextureRect().origin.x, 32);
}

TEST_F(SpriteActions, AnimateDurationIsWorkedOutInSinglePrecision) {
  animation->setDelay(0.1f);
  // The float product widened to double is not the double 0.4, so the exact comparison fails if
  // the delay is handled as a double 0.1.
  EXPECT_EQ(CCAnimate::actionWithAnimation(animation)->getDuration(), static_cast<double>(0.1f * 4.0f));
}

TEST_F(SpriteActions, ReverseAnimatesCopiesOfTheFramesBackwards) {
  CCActionInterval* reversed = CCAnimate::actionWithAnimation(animation, false)->reverse();
  auto* backwards = static_cast<CCAnimate*>(reversed);
  // The reverse has its own animation, and its first frame is a different object from the
  // original's last, though it shows the same part of the texture. Playing it gives frame 3, then
  // 1 at the half, then 0.
  ASSERT_NE(backwards->getAnimation(), animation);
  EXPECT_NE(backwards->getAnimation()->getFrames()->getObjectAtIndex(0),
            animation->getFrames()->getObjectAtIndex(3));
  EXPECT_EQ(play(reversed, {0, 0.5, 0.5}), (std::vector<double>{3, 1, 0}));
}

TEST_F(SpriteActions, SettingTheHeldAnimationAgainKeepsIt) {
  CCAnimate* animate = CCAnimate::actionWithAnimation(animation);
  // The test holds the action across the drain, after which the action's reference is the
  // animation's only one. A setter that released the old value before retaining the new one would
  // destroy the animation here.
  animate->retain();
  drainPool();
  ASSERT_EQ(animation->retainCount(), 1u);
  animate->setAnimation(animate->getAnimation());
  EXPECT_EQ(animation->retainCount(), 1u);
  EXPECT_EQ(animate->getAnimation()->getFrames()->count(), 4u);
  animate->release();
}

// The flags are read straight after runAction with no manager step between, so a flip must take
// effect as soon as it is run.
TEST_F(SpriteActions, FlipsMirrorTheSpriteAndReverseToTheOtherFlag) {
  sprite->runAction(CCFlipX::actionWithFlipX(true));
  sprite->runAction(CCFlipY::actionWithFlipY(true));
  EXPECT_TRUE(sprite->isFlipX());
  EXPECT_TRUE(sprite->isFlipY());
  sprite->runAction(CCFlipX::actionWithFlipX(true)->reverse());
  EXPECT_FALSE(sprite->isFlipX());
  // copy() hands over a reference of its own, so it is released once the action has been run. The
  // flag has to survive the copy: false here undoes the earlier flip.
  auto* copy = static_cast<CCAction*>(CCFlipY::actionWithFlipY(false)->copy());
  sprite->runAction(copy);
  copy->release();
  EXPECT_FALSE(sprite->isFlipY());
}

// On a plain node the flips and the animation find no sprite to change, but they must still run
// out and leave the node; the step of 2 is longer than the animation's 1 second. With a null
// animation the sprite stays at 0.5 and the reverse keeps its duration.
TEST_F(SpriteActions, WithoutASpriteOrAnAnimationNothingHappens) {
  CCNode* node = CCNode::node();
  node->onEnter();
  node->runAction(CCFlipX::actionWithFlipX(true));
  node->runAction(CCFlipY::actionWithFlipY(true));
  node->runAction(CCAnimate::actionWithAnimation(animation));
  CCActionManager::sharedManager()->update(0);
  CCActionManager::sharedManager()->update(2);
  EXPECT_EQ(node->numberOfRunningActions(), 0u);
  node->onExit();

  EXPECT_EQ(play(CCAnimate::actionWithAnimation(nullptr), {0, 1}), (std::vector<double>{0.5, 0.5}));
  EXPECT_EQ(play(CCAnimate::actionWithDuration(1, nullptr, true), {0, 1}), (std::vector<double>{0.5, 0.5}));
  EXPECT_EQ(CCAnimate::actionWithDuration(1, nullptr, true)->reverse()->getDuration(), 1.0);
}

}  // namespace
