/*
 * Checks how animations hold their frames, how the shared cache stores animations by name, and how
 * a sprite picks its picture from a cached animation. Frames are told apart by their rectangle on
 * one sheet texture, so a test can see which one is in use from the x origin or the width. Unknown
 * names, bad indices and null arguments are expected to leave things as they were or to give an
 * empty result.
 */
#include <gtest/gtest.h>

#include "crane2d/sprite_nodes/CCAnimationCache.h"
#include "crane2d/sprite_nodes/CCSprite.h"
#include "tests/crane2d/sprites/SpriteTestSupport.h"

namespace {

using namespace crane2d;
using testsupport::SpriteTest;

CCSpriteFrame* frameAt(float x) {
  return CCSpriteFrame::frameWithTexture(testsupport::sheetTexture(), CCRect(x, 0, 8, 8));
}

TEST_F(SpriteTest, AnimationsCopyTheirFrameArray) {
  auto* frames = new CCMutableArray<CCSpriteFrame*>();
  frames->addObject(frameAt(0));
  CCAnimation* animation = CCAnimation::animationWithFrames(frames, 0.25f);
  // Added to the source array after the animation was made; the animation still holds one frame
  // because it has its own array.
  frames->addObject(frameAt(8));
  EXPECT_EQ(animation->getFrames()->count(), 1u);
  EXPECT_FLOAT_EQ(animation->getDelay(), 0.25f);
  EXPECT_FLOAT_EQ(CCAnimation::animationWithFrames(frames)->getDelay(), 0);
  EXPECT_EQ(CCAnimation::animationWithFrames(nullptr)->getFrames()->count(), 0u);
  frames->release();

  animation->addFrameWithTexture(testsupport::sheetTexture(), CCRect(16, 0, 8, 8));
  animation->addFrameWithFileName(testsupport::fixture("nothere.png").c_str());
  animation->addFrameWithFileName(testsupport::fixture("sheet.png").c_str());
  // The three are the original frame, the one cut from the texture and the whole of sheet.png. The
  // missing file adds no frame, so sheet.png lands at index 2.
  ASSERT_EQ(animation->getFrames()->count(), 3u);
  EXPECT_FLOAT_EQ(animation->getFrames()->getObjectAtIndex(2)->getRect().size.width, 64);
  animation->setName("walk");
  EXPECT_EQ(animation->getName(), "walk");
  animation->setFrames(nullptr);
  EXPECT_EQ(animation->getFrames()->count(), 0u);
}

TEST_F(SpriteTest, AnimationCacheKeepsTheFirst) {
  CCAnimationCache* cache = CCAnimationCache::sharedAnimationCache();
  CCAnimation* first = CCAnimation::animation();
  cache->addAnimation(first, "walk");
  cache->addAnimation(CCAnimation::animation(), "walk");
  EXPECT_EQ(cache->animationByName("walk"), first);
  EXPECT_EQ(cache->animationByName("run"), nullptr);
  cache->removeAnimationByName(nullptr);
  cache->removeAnimationByName("walk");
  EXPECT_EQ(cache->animationByName("walk"), nullptr);
}

TEST_F(SpriteTest, DisplayFrameFromACachedAnimation) {
  CCAnimation* animation = CCAnimation::animation();
  animation->addFrame(frameAt(0));
  animation->addFrame(frameAt(32));
  CCAnimationCache::sharedAnimationCache()->addAnimation(animation, "steps");
  CCSprite* sprite = CCSprite::spriteWithSpriteFrame(frameAt(0));
  sprite->setDisplayFrameWithAnimationName("steps", 1);
  EXPECT_FLOAT_EQ(sprite->getTextureRect().origin.x, 32);
  EXPECT_TRUE(sprite->isFrameDisplayed(animation->getFrames()->getObjectAtIndex(1)));
  // With two frames, 2 is one past the end and -1 lies before the start. Both must leave the frame
  // at x = 32 showing.
  for (int index : {2, -1}) sprite->setDisplayFrameWithAnimationName("steps", index);
  sprite->setDisplayFrameWithAnimationName("nothing", 0);
  EXPECT_FLOAT_EQ(sprite->getTextureRect().origin.x, 32);
}

}  // namespace
