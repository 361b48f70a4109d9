/*
 * Builds an animation from a list of sprite frames and a delay, and lets frames be appended from a
 * frame, a texture rect or an image file. The factories and init end in initWithFrames, which
 * hands an array of its own to setFrames, the one place where the array pointer is replaced.
 */
#include "crane2d/sprite_nodes/CCAnimation.h"

#include "crane2d/ccMacros.h"
#include "crane2d/textures/CCTextureCache.h"

namespace crane2d {

CCAnimation::~CCAnimation() { CC_SAFE_RELEASE(m_pobFrames); }

CCAnimation* CCAnimation::animation() {
  auto* result = new CCAnimation();
  result->init();
  result->autorelease();
  return result;
}

CCAnimation* CCAnimation::animationWithFrames(CCMutableArray<CCSpriteFrame*>* frames) {
  return animationWithFrames(frames, 0.0f);
}

CCAnimation* CCAnimation::animationWithFrames(CCMutableArray<CCSpriteFrame*>* frames, float delay) {
  auto* result = new CCAnimation();
  result->initWithFrames(frames, delay);
  result->autorelease();
  return result;
}

bool CCAnimation::init() { return initWithFrames(nullptr, 0.0f); }

bool CCAnimation::initWithFrames(CCMutableArray<CCSpriteFrame*>* frames, float delay) {
  m_fDelay = delay;
  CCMutableArray<CCSpriteFrame*>* copy = frames ? frames->copy() : new CCMutableArray<CCSpriteFrame*>();
  setFrames(copy);
  // setFrames took its own reference, so this drops the one held here and leaves the animation's
  // reference in place.
  copy->release();
  return true;
}

void CCAnimation::setFrames(CCMutableArray<CCSpriteFrame*>* frames) {
  if (!frames) {
    frames = new CCMutableArray<CCSpriteFrame*>();
    frames->autorelease();
  }
  // Retaining before releasing keeps the array alive when the caller passes the one already held.
  frames->retain();
  CC_SAFE_RELEASE(m_pobFrames);
  m_pobFrames = frames;
}

void CCAnimation::addFrame(CCSpriteFrame* frame) {
  // An animation made with the plain constructor has no array until here; init creates it and also
  // sets the delay to 0.
  if (!m_pobFrames) init();
  m_pobFrames->addObject(frame);
}

void CCAnimation::addFrameWithTexture(CCTexture2D* texture, const CCRect& rect) {
  addFrame(CCSpriteFrame::frameWithTexture(texture, rect));
}

void CCAnimation::addFrameWithFileName(const char* fileName) {
  CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(fileName);
  if (!texture) return;
  const CCSize size = texture->getContentSize();
  addFrame(CCSpriteFrame::frameWithTexture(texture, CCRect(0, 0, size.width, size.height)));
}

}  // namespace crane2d
