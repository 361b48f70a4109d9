#ifndef CRANE2D_TOUCH_DISPATCHER_CCTOUCHDELEGATEPROTOCOL_H
#define CRANE2D_TOUCH_DISPATCHER_CCTOUCHDELEGATEPROTOCOL_H

namespace crane2d {

class CCEvent;
class CCSet;
class CCTouch;

// A touch receiver. Targeted registrations get the single-touch calls (a true
// ccTouchBegan claims the touch), standard ones the set calls. A registered
// delegate must also be a CCObject: its handler retains it through that side.
class CCTouchDelegate {
 public:
  virtual ~CCTouchDelegate() = default;

  virtual bool ccTouchBegan(CCTouch*, CCEvent*) { return false; }
  virtual void ccTouchMoved(CCTouch*, CCEvent*) {}
  virtual void ccTouchEnded(CCTouch*, CCEvent*) {}
  virtual void ccTouchCancelled(CCTouch*, CCEvent*) {}

  virtual void ccTouchesBegan(CCSet*, CCEvent*) {}
  virtual void ccTouchesMoved(CCSet*, CCEvent*) {}
  virtual void ccTouchesEnded(CCSet*, CCEvent*) {}
  virtual void ccTouchesCancelled(CCSet*, CCEvent*) {}
};

}  // namespace crane2d

#endif
