#ifndef CRANE2D_TOUCH_DISPATCHER_CCTOUCH_H
#define CRANE2D_TOUCH_DISPATCHER_CCTOUCH_H

#include "crane2d/cocoa/CCGeometry.h"
#include "crane2d/cocoa/CCObject.h"

namespace crane2d {

// One finger, in the GL view's points (origin top left).
class CCTouch : public CCObject {
 public:
  CCTouch() = default;

  CCPoint locationInView() const { return m_point; }
  CCPoint previousLocationInView() const { return m_prevPoint; }

  // A new location: the current one becomes the previous one.
  void SetTouchInfo(float x, float y) {
    m_prevPoint = m_point;
    m_point = CCPoint(x, y);
  }

 private:
  CCPoint m_point;
  CCPoint m_prevPoint;
};

// The event that comes with a touch set; the GL view always passes none.
class CCEvent : public CCObject {};

}  // namespace crane2d

#endif
