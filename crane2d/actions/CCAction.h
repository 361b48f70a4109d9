#ifndef CRANE2D_ACTIONS_CCACTION_H
#define CRANE2D_ACTIONS_CCACTION_H

#include "crane2d/ccTypes.h"
#include "crane2d/cocoa/CCGeometry.h"
#include "crane2d/cocoa/CCObject.h"

namespace crane2d {

class CCActionInterval;
class CCNode;

enum {
  kCCActionTagInvalid = -1,
};

// Base of every action. `update` (the CCObject slot) applies the action at a
// normalised time in [0, 1]; `step` is called once a frame by the manager.
class CCAction : public CCObject {
 public:
  CCAction() = default;
  ~CCAction() override = default;

  // A zone around a copy under construction; the caller deletes it.
  static CCZone* createZone(CCObject* object);

  CCObject* copyWithZone(CCZone* zone) override;
  void update(ccTime time) override;

  virtual bool isDone();
  virtual void startWithTarget(CCNode* target);
  virtual void stop();
  virtual void step(ccTime dt);

  CCNode* getTarget() const { return m_pTarget; }
  void setTarget(CCNode* target) { m_pTarget = target; }
  CCNode* getOriginalTarget() const { return m_pOriginalTarget; }
  void setOriginalTarget(CCNode* target) { m_pOriginalTarget = target; }
  int getTag() const { return m_nTag; }
  void setTag(int tag) { m_nTag = tag; }

 protected:
  // Neither is retained: the manager keeps the target alive.
  CCNode* m_pOriginalTarget = nullptr;
  CCNode* m_pTarget = nullptr;
  int m_nTag = kCCActionTagInvalid;
};

// An action with a duration in seconds.
class CCFiniteTimeAction : public CCAction {
 public:
  ccTime getDuration() const { return m_fDuration; }
  void setDuration(ccTime duration) { m_fDuration = duration; }

  // A new autoreleased action that undoes this one; null when there is none.
  virtual CCFiniteTimeAction* reverse();

 protected:
  ccTime m_fDuration = 0;
};

// Runs an interval action faster or slower.
class CCSpeed : public CCAction {
 public:
  ~CCSpeed() override;

  // Null for a null inner action.
  static CCSpeed* actionWithAction(CCActionInterval* action, float speed);
  bool initWithAction(CCActionInterval* action, float speed);

  CCObject* copyWithZone(CCZone* zone) override;
  bool isDone() override;
  void startWithTarget(CCNode* target) override;
  void stop() override;
  void step(ccTime dt) override;
  // Null when the inner action has no reverse.
  virtual CCSpeed* reverse();

  float getSpeed() const { return m_fSpeed; }
  void setSpeed(float speed) { m_fSpeed = speed; }

 protected:
  float m_fSpeed = 0;
  CCActionInterval* m_pInnerAction = nullptr;
};

// Moves its target so that the followed node stays in the middle of the
// screen, optionally kept inside a world rectangle.
class CCFollow : public CCAction {
 public:
  ~CCFollow() override;

  static CCFollow* actionWithTarget(CCNode* followedNode);
  static CCFollow* actionWithTarget(CCNode* followedNode, const CCRect& rect);
  bool initWithTarget(CCNode* followedNode);
  bool initWithTarget(CCNode* followedNode, const CCRect& rect);

  CCObject* copyWithZone(CCZone* zone) override;
  bool isDone() override;
  void stop() override;
  void step(ccTime dt) override;

  bool isBoundarySet() const { return m_bBoundarySet; }
  void setBoudarySet(bool value) { m_bBoundarySet = value; }

 protected:
  CCNode* m_pobFollowedNode = nullptr;
  bool m_bBoundarySet = false;
  bool m_bBoundaryFullyCovered = false;
  CCPoint m_obHalfScreenSize;
  CCPoint m_obFullScreenSize;
  float m_fLeftBoundary = 0;
  float m_fRightBoundary = 0;
  float m_fTopBoundary = 0;
  float m_fBottomBoundary = 0;
};

}  // namespace crane2d

#endif
