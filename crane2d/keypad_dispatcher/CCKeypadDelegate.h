#ifndef CRANE2D_KEYPAD_DISPATCHER_CCKEYPADDELEGATE_H
#define CRANE2D_KEYPAD_DISPATCHER_CCKEYPADDELEGATE_H

#include "crane2d/cocoa/CCObject.h"

namespace crane2d {

// Receiver of the device's back and menu keys.
class CCKeypadDelegate {
 public:
  virtual void keyBackClicked() {}
  virtual void keyMenuClicked() {}
  virtual ~CCKeypadDelegate() = default;
};

// One registration; keeps the delegate alive through its CCObject side.
class CCKeypadHandler : public CCObject {
 public:
  ~CCKeypadHandler() override;

  static CCKeypadHandler* handlerWithDelegate(CCKeypadDelegate* delegate);
  virtual bool initWithDelegate(CCKeypadDelegate* delegate);

  CCKeypadDelegate* getDelegate() const { return m_pDelegate; }

 private:
  CCKeypadDelegate* m_pDelegate = nullptr;
};

}  // namespace crane2d

#endif
