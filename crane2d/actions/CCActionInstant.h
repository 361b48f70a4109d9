#ifndef CRANE2D_ACTIONS_CCACTIONINSTANT_H
#define CRANE2D_ACTIONS_CCACTIONINSTANT_H

// Actions that do their whole work when they are started: run on a node
// they take effect inside runAction. Duration exactly 0; always done.
#include "crane2d/actions/CCAction.h"

namespace crane2d {

class CCActionInstant : public CCFiniteTimeAction {
 public:
  CCObject* copyWithZone(CCZone* zone) override;
  bool isDone() override;
  void step(ccTime dt) override;
  void update(ccTime t) override;
  // An autoreleased copy.
  CCFiniteTimeAction* reverse() override;
};

class CCShow : public CCActionInstant {
 public:
  static CCShow* action();
  CCObject* copyWithZone(CCZone* zone) override;
  void startWithTarget(CCNode* target) override;
  CCFiniteTimeAction* reverse() override;
};

class CCHide : public CCActionInstant {
 public:
  static CCHide* action();
  CCObject* copyWithZone(CCZone* zone) override;
  void startWithTarget(CCNode* target) override;
  CCFiniteTimeAction* reverse() override;
};

class CCToggleVisibility : public CCActionInstant {
 public:
  static CCToggleVisibility* action();
  CCObject* copyWithZone(CCZone* zone) override;
  void startWithTarget(CCNode* target) override;
};

// Mirror a sprite; on a target that is not a sprite they do nothing (logged
// once).
class CCFlipX : public CCActionInstant {
 public:
  static CCFlipX* actionWithFlipX(bool x);
  bool initWithFlipX(bool x);
  CCObject* copyWithZone(CCZone* zone) override;
  void startWithTarget(CCNode* target) override;
  CCFiniteTimeAction* reverse() override;

 protected:
  bool m_bFlipX = false;
};

class CCFlipY : public CCActionInstant {
 public:
  static CCFlipY* actionWithFlipY(bool y);
  bool initWithFlipY(bool y);
  CCObject* copyWithZone(CCZone* zone) override;
  void startWithTarget(CCNode* target) override;
  CCFiniteTimeAction* reverse() override;

 protected:
  bool m_bFlipY = false;
};

class CCPlace : public CCActionInstant {
 public:
  static CCPlace* actionWithPosition(const CCPoint& position);
  bool initWithPosition(const CCPoint& position);
  CCObject* copyWithZone(CCZone* zone) override;
  void startWithTarget(CCNode* target) override;

 protected:
  CCPoint m_tPosition;
};

typedef void (CCObject::*SEL_CallFunc)();
#define callfunc_selector(method) static_cast<::crane2d::SEL_CallFunc>(&method)

// Calls a member function of an object it keeps alive. Native only.
class CCCallFunc : public CCActionInstant {
 public:
  ~CCCallFunc() override;

  static CCCallFunc* actionWithTarget(CCObject* target, SEL_CallFunc selector);
  // Holds the object (null is accepted).
  virtual bool initWithTarget(CCObject* target);
  // Calls the function, when there is one.
  virtual void execute();

  CCObject* copyWithZone(CCZone* zone) override;
  void startWithTarget(CCNode* target) override;

 protected:
  CCObject* m_pSelectorTarget = nullptr;
  SEL_CallFunc m_pCallFunc = nullptr;
};

}  // namespace crane2d

#endif
