#ifndef CRANE2D_TOUCH_DISPATCHER_CCTOUCHDISPATCHER_H
#define CRANE2D_TOUCH_DISPATCHER_CCTOUCHDISPATCHER_H

#include "crane2d/cocoa/CCMutableArray.h"
#include "crane2d/touch_dispatcher/CCTouchHandler.h"

namespace crane2d {

class CCEvent;
class CCSet;

enum {
  CCTOUCHBEGAN = 0,
  CCTOUCHMOVED = 1,
  CCTOUCHENDED = 2,
  CCTOUCHCANCELLED = 3,
  ccTouchMax = 4,
};

// What the GL view hands its touch sets to.
class EGLTouchDelegate {
 public:
  virtual void touchesBegan(CCSet* touches, CCEvent* event) = 0;
  virtual void touchesMoved(CCSet* touches, CCEvent* event) = 0;
  virtual void touchesEnded(CCSet* touches, CCEvent* event) = 0;
  virtual void touchesCancelled(CCSet* touches, CCEvent* event) = 0;
  virtual ~EGLTouchDelegate() = default;
};

struct ccTouchHandlerHelperData {
  int type;
};

// The one touch dispatcher. Targeted handlers see each touch first, in
// ascending priority (newest first among equals); standard handlers then get
// what was not swallowed. Registrations made during a dispatch wait for its end.
class CCTouchDispatcher : public CCObject, public EGLTouchDelegate {
 public:
  static CCTouchDispatcher* sharedDispatcher();

  ~CCTouchDispatcher() override;

  bool isDispatchEvents() const { return m_bDispatchEvents; }
  void setDispatchEvents(bool dispatchEvents) { m_bDispatchEvents = dispatchEvents; }

  void addStandardDelegate(CCTouchDelegate* delegate, int priority);
  void addTargetedDelegate(CCTouchDelegate* delegate, int priority, bool swallowsTouches);
  void removeDelegate(CCTouchDelegate* delegate);
  void removeAllDelegates();
  // The process ends, maybe from inside a dispatch it never gets back to:
  // every handler, pending ones too, is let go now.
  void releaseAtExit();

  // The immediate forms, used when no dispatch is running.
  void forceAddHandler(CCTouchHandler* handler, CCMutableArray<CCTouchHandler*>* array);
  void forceRemoveDelegate(CCTouchDelegate* delegate);
  void forceRemoveAllDelegates();

  void touches(CCSet* touches, CCEvent* event, unsigned int index);
  void touchesBegan(CCSet* touches, CCEvent* event) override;
  void touchesMoved(CCSet* touches, CCEvent* event) override;
  void touchesEnded(CCSet* touches, CCEvent* event) override;
  void touchesCancelled(CCSet* touches, CCEvent* event) override;

 protected:
  CCTouchDispatcher();

  void addHandler(CCTouchHandler* handler);

 private:
  // Pending removals: delegates in call order, not retained.
  struct DelegateList {
    unsigned int num = 0;
    unsigned int max = 0;
    CCTouchDelegate** arr = nullptr;
  };
  static void appendDelegate(DelegateList& list, CCTouchDelegate* delegate);
  static bool takeDelegate(DelegateList& list, CCTouchDelegate* delegate);

  void dispatchTargeted(CCSet* touches, CCSet* mutableTouches, CCEvent* event, unsigned int index);
  void dispatchStandard(CCSet* touches, CCEvent* event, unsigned int index);
  void applyPendingChanges();

  CCMutableArray<CCTouchHandler*>* m_pTargetedHandlers;
  CCMutableArray<CCTouchHandler*>* m_pStandardHandlers;
  bool m_bLocked = false;
  bool m_bToAdd = false;
  bool m_bToRemove = false;
  CCMutableArray<CCTouchHandler*>* m_pHandlersToAdd;
  DelegateList m_pHandlersToRemove;
  bool m_bToQuit = false;
  bool m_bDispatchEvents = true;
  ccTouchHandlerHelperData m_sHandlerHelperData[ccTouchMax];
};

}  // namespace crane2d

#endif
