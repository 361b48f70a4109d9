#ifndef CRANE2D_ACTIONS_CCACTIONCOMPOSITE_H
#define CRANE2D_ACTIONS_CCACTIONCOMPOSITE_H

// Actions made of other actions. Every factory returns an autoreleased action,
// or null (logged) when an inner action is missing.
#include "crane2d/actions/CCActionInterval.h"

namespace crane2d {

class CCArray;

// Runs one action, then the other.
class CCSequence : public CCActionInterval {
 public:
  ~CCSequence() override;

  static CCSequence* actionOneTwo(CCFiniteTimeAction* one, CCFiniteTimeAction* two);
  // Folds a null-terminated list from the left; a single action comes back
  // as it is, a null first one gives null.
  static CCFiniteTimeAction* actions(CCFiniteTimeAction* first, ...);
  // Null below two actions or for an element that is not an action.
  static CCSequence* actionsWithArrayLua(CCArray* actions);
  bool initOneTwo(CCFiniteTimeAction* one, CCFiniteTimeAction* two);

  CCObject* copyWithZone(CCZone* zone) override;
  void startWithTarget(CCNode* target) override;
  void stop() override;
  void update(ccTime t) override;
  CCActionInterval* reverse() override;

 protected:
  CCFiniteTimeAction* m_pActions[2] = {nullptr, nullptr};
  ccTime m_split = 0;
  int m_last = -1;
};

// Runs two actions together; the shorter is padded with a delay.
class CCSpawn : public CCActionInterval {
 public:
  ~CCSpawn() override;

  static CCSpawn* actionOneTwo(CCFiniteTimeAction* one, CCFiniteTimeAction* two);
  static CCFiniteTimeAction* actions(CCFiniteTimeAction* first, ...);
  static CCSpawn* actionsWithArrayLua(CCArray* actions);
  bool initOneTwo(CCFiniteTimeAction* one, CCFiniteTimeAction* two);

  CCObject* copyWithZone(CCZone* zone) override;
  void startWithTarget(CCNode* target) override;
  void stop() override;
  void update(ccTime t) override;
  CCActionInterval* reverse() override;

 protected:
  CCFiniteTimeAction* m_pOne = nullptr;
  CCFiniteTimeAction* m_pTwo = nullptr;
};

// Runs an action a number of times, completing at most one round a frame.
class CCRepeat : public CCActionInterval {
 public:
  ~CCRepeat() override;

  static CCRepeat* actionWithAction(CCFiniteTimeAction* action, unsigned int times);
  bool initWithAction(CCFiniteTimeAction* action, unsigned int times);

  CCObject* copyWithZone(CCZone* zone) override;
  bool isDone() override;
  void startWithTarget(CCNode* target) override;
  void stop() override;
  void update(ccTime t) override;
  CCActionInterval* reverse() override;

  unsigned int getTotal() const { return m_uTotal; }

 protected:
  unsigned int m_uTimes = 0;
  unsigned int m_uTotal = 0;
  CCFiniteTimeAction* m_pOther = nullptr;
};

// Runs an interval action again and again; never done.
class CCRepeatForever : public CCActionInterval {
 public:
  ~CCRepeatForever() override;

  static CCRepeatForever* actionWithAction(CCActionInterval* action);
  bool initWithAction(CCActionInterval* action);

  CCObject* copyWithZone(CCZone* zone) override;
  bool isDone() override;
  void startWithTarget(CCNode* target) override;
  void step(ccTime dt) override;
  CCActionInterval* reverse() override;

 protected:
  CCActionInterval* m_pOther = nullptr;
};

// Runs an action backwards in time.
class CCReverseTime : public CCActionInterval {
 public:
  ~CCReverseTime() override;

  static CCReverseTime* actionWithAction(CCFiniteTimeAction* action);
  bool initWithAction(CCFiniteTimeAction* action);

  CCObject* copyWithZone(CCZone* zone) override;
  void startWithTarget(CCNode* target) override;
  void stop() override;
  void update(ccTime t) override;
  CCActionInterval* reverse() override;

 protected:
  CCFiniteTimeAction* m_pOther = nullptr;
};

// Waits.
class CCDelayTime : public CCActionInterval {
 public:
  static CCDelayTime* actionWithDuration(ccTime duration);

  CCObject* copyWithZone(CCZone* zone) override;
  void update(ccTime t) override;
  CCActionInterval* reverse() override;
};

}  // namespace crane2d

#endif
