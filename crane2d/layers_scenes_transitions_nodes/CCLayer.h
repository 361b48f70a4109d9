#ifndef CRANE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCLAYER_H
#define CRANE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCLAYER_H

#include "crane2d/base_nodes/CCNode.h"
#include "crane2d/keypad_dispatcher/CCKeypadDelegate.h"
#include "crane2d/platform/CCAccelerometerDelegate.h"
#include "crane2d/touch_dispatcher/CCTouchDelegateProtocol.h"

namespace crane2d {

class CCTouchScriptHandlerEntry;

// A node that takes input: touches (targeted or standard), the accelerometer
// and the keypad, each switched on by a flag. Registrations follow the running
// state: made on entering the stage, dropped on leaving, and at once when a
// flag changes while running. With a script touch handler the touches go to
// the script. The position names the lower-left corner.
class CCLayer : public CCNode,
                public CCTouchDelegate,
                public CCAccelerometerDelegate,
                public CCKeypadDelegate {
 public:
  CCLayer();
  ~CCLayer() override;

  static CCLayer* node();
  // Window-sized, touch and accelerometer off; false only without a director.
  bool init();

  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;

  // Without a script handler a layer claims every touch and does nothing else.
  bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
  void ccTouchMoved(CCTouch* touch, CCEvent* event) override;
  void ccTouchEnded(CCTouch* touch, CCEvent* event) override;
  void ccTouchCancelled(CCTouch* touch, CCEvent* event) override;
  void ccTouchesBegan(CCSet* touches, CCEvent* event) override;
  void ccTouchesMoved(CCSet* touches, CCEvent* event) override;
  void ccTouchesEnded(CCSet* touches, CCEvent* event) override;
  void ccTouchesCancelled(CCSet* touches, CCEvent* event) override;
  void didAccelerate(CCAcceleration*) override {}

  // Targeted with the script handler's priority and swallow flag when that
  // handler takes single touches; standard at priority 0 otherwise.
  virtual void registerWithTouchDispatcher();
  virtual bool getIsTouchEnabled();
  virtual void setIsTouchEnabled(bool enabled);
  virtual bool getIsAccelerometerEnabled();
  virtual void setIsAccelerometerEnabled(bool enabled);
  virtual bool getIsKeypadEnabled();
  virtual void setIsKeypadEnabled(bool enabled);

  void keyBackClicked() override {}
  void keyMenuClicked() override {}

  // Replaces the script touch handler; the mode counts from the next
  // registration with the dispatcher.
  void registerScriptTouchHandler(int handler, bool isMultiTouches = false, int priority = 0,
                                  bool swallowsTouches = false);
  void unregisterScriptTouchHandler();

 private:
  int executeScriptTouchHandler(int eventType, CCTouch* touch);
  int executeScriptTouchesHandler(int eventType, CCSet* touches);

  bool m_bIsTouchEnabled = false;
  bool m_bIsAccelerometerEnabled = false;
  bool m_bIsKeypadEnabled = false;
  CCTouchScriptHandlerEntry* m_pScriptHandlerEntry = nullptr;
};

}  // namespace crane2d

#endif
