#ifndef CRANE2D_ACTIONS_CCACTIONANIMATE_H
#define CRANE2D_ACTIONS_CCACTIONANIMATE_H

// Plays an animation's frames on a sprite. On a target that is not a
// sprite, or without an animation, it does nothing (logged once).
#include "crane2d/actions/CCActionInterval.h"

namespace crane2d {

class CCAnimation;
class CCSprite;
class CCSpriteFrame;

class CCAnimate : public CCActionInterval {
 public:
  ~CCAnimate() override;

  // Duration: delay x frames, in 32-bit float. Restores the first frame.
  static CCAnimate* actionWithAnimation(CCAnimation* animation);
  static CCAnimate* actionWithAnimation(CCAnimation* animation, bool restoreOriginalFrame);
  // The duration is given; a null animation is accepted.
  static CCAnimate* actionWithDuration(ccTime duration, CCAnimation* animation, bool restoreOriginalFrame);
  bool initWithAnimation(CCAnimation* animation, bool restoreOriginalFrame);
  bool initWithDuration(ccTime duration, CCAnimation* animation, bool restoreOriginalFrame);

  CCObject* copyWithZone(CCZone* zone) override;
  void startWithTarget(CCNode* target) override;
  void stop() override;
  void update(ccTime t) override;
  // Over copies of the frames in reverse order.
  CCActionInterval* reverse() override;

  CCAnimation* getAnimation() const { return m_pAnimation; }
  // Retains the new animation before releasing the old one.
  void setAnimation(CCAnimation* animation);

 protected:
  CCSprite* sprite();

  CCAnimation* m_pAnimation = nullptr;
  CCSpriteFrame* m_pOrigFrame = nullptr;
  bool m_bRestoreOriginalFrame = false;
};

}  // namespace crane2d

#endif
