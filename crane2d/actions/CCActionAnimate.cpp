/*
 * Plays the frames of an animation on a sprite by mapping normalised time to a frame index.
 * startWithTarget saves the frame on show, update switches frames, and stop puts the saved one
 * back if restoring was asked for. A target that is not a sprite, or a missing animation, leaves
 * these steps without a visible effect instead of failing.
 */
#include "crane2d/actions/CCActionAnimate.h"

#include <cmath>

#include "crane2d/actions/CCActionSupport.h"
#include "crane2d/sprite_nodes/CCAnimation.h"
#include "crane2d/sprite_nodes/CCSprite.h"

namespace crane2d {

using actions::copyAction;
using actions::hold;
using actions::made;

namespace {

bool g_warnedNotSprite = false;
bool g_warnedNoAnimation = false;

unsigned int frameCount(CCAnimation* animation) {
  return animation && animation->getFrames() ? animation->getFrames()->count() : 0;
}

}  // namespace

CCAnimate::~CCAnimate() {
  hold<CCAnimation>(m_pAnimation, nullptr);
  hold<CCSpriteFrame>(m_pOrigFrame, nullptr);
}

CCAnimate* CCAnimate::actionWithAnimation(CCAnimation* animation) {
  return actionWithAnimation(animation, true);
}

CCAnimate* CCAnimate::actionWithAnimation(CCAnimation* animation, bool restoreOriginalFrame) {
  return made<CCAnimate>([&](CCAnimate* a) { return a->initWithAnimation(animation, restoreOriginalFrame); });
}

CCAnimate* CCAnimate::actionWithDuration(ccTime duration, CCAnimation* animation, bool restoreOriginalFrame) {
  return made<CCAnimate>(
      [&](CCAnimate* a) { return a->initWithDuration(duration, animation, restoreOriginalFrame); });
}

bool CCAnimate::initWithAnimation(CCAnimation* animation, bool restoreOriginalFrame) {
  // A null animation is accepted and gives an action with duration 0 and nothing to show.
  if (!animation) return initWithDuration(0, nullptr, restoreOriginalFrame);
  const float duration = animation->getDelay() * static_cast<float>(frameCount(animation));
  return initWithDuration(duration, animation, restoreOriginalFrame);
}

bool CCAnimate::initWithDuration(ccTime duration, CCAnimation* animation, bool restoreOriginalFrame) {
  if (!CCActionInterval::initWithDuration(duration)) return false;
  m_bRestoreOriginalFrame = restoreOriginalFrame;
  setAnimation(animation);
  return true;
}

// The duration is left alone: update spreads whatever frames the new animation has over it.
void CCAnimate::setAnimation(CCAnimation* animation) { hold(m_pAnimation, animation); }

CCObject* CCAnimate::copyWithZone(CCZone* zone) {
  return copyAction<CCAnimate, CCActionInterval>(this, zone, [&](CCAnimate* copy) {
    copy->initWithDuration(m_fDuration, m_pAnimation, m_bRestoreOriginalFrame);
  });
}

CCSprite* CCAnimate::sprite() {
  auto* target = dynamic_cast<CCSprite*>(m_pTarget);
  if (m_pTarget && !target) actions::logOnce(&g_warnedNotSprite, "CCAnimate: the target is not a sprite");
  if (target && !m_pAnimation) actions::logOnce(&g_warnedNoAnimation, "CCAnimate: no animation to play");
  return m_pAnimation ? target : nullptr;
}

void CCAnimate::startWithTarget(CCNode* target) {
  CCActionInterval::startWithTarget(target);
  // A frame saved by an earlier run must not be restored onto this target, even if nothing is
  // saved this time.
  hold<CCSpriteFrame>(m_pOrigFrame, nullptr);
  CCSprite* shown = sprite();
  if (shown && m_bRestoreOriginalFrame) hold(m_pOrigFrame, shown->displayedFrame());
}

void CCAnimate::stop() {
  // Looked up before the base stop, because CCAction::stop clears the target that sprite() reads.
  CCSprite* shown = sprite();
  if (shown && m_bRestoreOriginalFrame && m_pOrigFrame) shown->setDisplayFrame(m_pOrigFrame);
  CCActionInterval::stop();
}

void CCAnimate::update(ccTime t) {
  CCSprite* shown = sprite();
  const unsigned int n = frameCount(m_pAnimation);
  if (!shown || n == 0) return;
  // Progress outside [0, 1] (eases, odd durations) stays on the first or last frame.
  const double scaled = std::floor(t * n);
  // With 4 frames, t 0.6 gives 2.4 and frame 2, while t 1 gives 4 and is held at frame 3. The
  // limits apply before the cast, as converting a negative double to unsigned is undefined; n is
  // at least 1 here, so n - 1 cannot wrap.
  const unsigned int i = scaled > 0 ? (scaled < n - 1 ? static_cast<unsigned int>(scaled) : n - 1) : 0;
  CCSpriteFrame* frame = m_pAnimation->getFrames()->getObjectAtIndex(i);
  if (!shown->isFrameDisplayed(frame)) shown->setDisplayFrame(frame);
}

CCActionInterval* CCAnimate::reverse() {
  auto* frames = new CCMutableArray<CCSpriteFrame*>(frameCount(m_pAnimation));
  for (unsigned int i = frameCount(m_pAnimation); i-- > 0;) {
    // Frames are copied from back to front, so A, B, C becomes C, B, A and the new animation
    // shares no frame object with the old one.
    CCObject* copy = m_pAnimation->getFrames()->getObjectAtIndex(i)->copy();
    frames->addObject(static_cast<CCSpriteFrame*>(copy));
    copy->release();
  }
  CCAnimation* reversed = m_pAnimation ? CCAnimation::animationWithFrames(frames, m_pAnimation->getDelay())
                                       : nullptr;
  frames->release();
  // The duration is passed on rather than derived from the delay, since it may have been set
  // separately. Without an animation the loop above does not run and the result is an action that
  // shows nothing.
  return actionWithDuration(m_fDuration, reversed, m_bRestoreOriginalFrame);
}

}  // namespace crane2d
