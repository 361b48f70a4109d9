#ifndef TESTS_FRAMEWORK_UI_SCROLLERDRIVE_H
#define TESTS_FRAMEWORK_UI_SCROLLERDRIVE_H

#include "crane2d/touch_dispatcher/CCTouch.h"
#include "framework/display/VLTouchEvent.h"
#include "framework/eventmap/VLEventTypes.h"

// One finger handed straight to a scroller's listeners, in GL points: the
// touch events carry view coordinates on the 320-point-high test view.
template <class Scroller>
class ScrollerDrive {
 public:
  explicit ScrollerDrive(Scroller* scroller) : m_scroller(scroller), m_touch(new crane2d::CCTouch()) {}
  // Events made here hold the touch until the pool lets them go.
  ~ScrollerDrive() { m_touch->release(); }
  ScrollerDrive(const ScrollerDrive&) = delete;
  ScrollerDrive& operator=(const ScrollerDrive&) = delete;

  void press(float x, float y) {
    m_touch->SetTouchInfo(x, 320 - y);
    m_touch->SetTouchInfo(x, 320 - y);
    m_x = x;
    m_y = y;
  }
  vortlane::VLTouchEvent* event(int type) {
    auto* made = new vortlane::VLTouchEvent(type, m_touch, nullptr, m_scroller);
    made->autorelease();
    return made;
  }
  // The finger moves by (dx, dy) GL points.
  vortlane::VLTouchEvent* moveBy(float dx, float dy, int type) {
    m_x += dx;
    m_y += dy;
    m_touch->SetTouchInfo(m_x, 320 - m_y);
    return event(type);
  }

 private:
  Scroller* m_scroller;
  crane2d::CCTouch* m_touch;
  float m_x = 0;
  float m_y = 0;
};

#endif
