#ifndef CRANE2D_KEYPAD_DISPATCHER_CCKEYPADDISPATCHER_H
#define CRANE2D_KEYPAD_DISPATCHER_CCKEYPADDISPATCHER_H

#include "crane2d/cocoa/CCMutableArray.h"
#include "crane2d/keypad_dispatcher/CCKeypadDelegate.h"

namespace crane2d {

// Registry of keypad delegates in registration order. Nothing on this
// platform produces key events, so it only holds (and retains) them.
class CCKeypadDispatcher : public CCObject {
 public:
  static CCKeypadDispatcher* sharedDispatcher();
  static void purgeSharedDispatcher();

  ~CCKeypadDispatcher() override;

  void addDelegate(CCKeypadDelegate* delegate);
  void removeDelegate(CCKeypadDelegate* delegate);
  void forceAddDelegate(CCKeypadDelegate* delegate);
  void forceRemoveDelegate(CCKeypadDelegate* delegate);

 private:
  CCKeypadDispatcher();

  CCMutableArray<CCKeypadHandler*>* m_pDelegates;
};

}  // namespace crane2d

#endif
