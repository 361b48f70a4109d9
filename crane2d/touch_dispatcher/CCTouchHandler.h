#ifndef CRANE2D_TOUCH_DISPATCHER_CCTOUCHHANDLER_H
#define CRANE2D_TOUCH_DISPATCHER_CCTOUCHHANDLER_H

#include "crane2d/cocoa/CCObject.h"
#include "crane2d/touch_dispatcher/CCTouchDelegateProtocol.h"

namespace crane2d {

class CCSet;

// One registration of a delegate with the touch dispatcher. Keeps the
// delegate alive (through its CCObject side) for the handler's life.
class CCTouchHandler : public CCObject {
 public:
  ~CCTouchHandler() override;

  virtual bool initWithDelegate(CCTouchDelegate* delegate, int priority);

  CCTouchDelegate* getDelegate() const { return m_pDelegate; }
  int getPriority() const { return m_nPriority; }

 protected:
  CCTouchHandler() = default;

  CCTouchDelegate* m_pDelegate = nullptr;
  int m_nPriority = 0;
};

// A registration for whole touch sets.
class CCStandardTouchHandler : public CCTouchHandler {
 public:
  static CCStandardTouchHandler* handlerWithDelegate(CCTouchDelegate* delegate, int priority);
};

// A registration for single touches; remembers the touches it claimed until
// they end or are cancelled.
class CCTargetedTouchHandler : public CCTouchHandler {
 public:
  ~CCTargetedTouchHandler() override;

  static CCTargetedTouchHandler* handlerWithDelegate(CCTouchDelegate* delegate, int priority,
                                                     bool swallowsTouches);
  bool initWithDelegate(CCTouchDelegate* delegate, int priority, bool swallowsTouches);

  bool isSwallowsTouches() const { return m_bSwallowsTouches; }
  CCSet* getClaimedTouches() const { return m_pClaimedTouches; }

 private:
  using CCTouchHandler::initWithDelegate;

  bool m_bSwallowsTouches = false;
  CCSet* m_pClaimedTouches = nullptr;
};

}  // namespace crane2d

#endif
