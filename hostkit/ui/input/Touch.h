#ifndef HOSTKIT_UI_TOUCH_H
#define HOSTKIT_UI_TOUCH_H

#include "hostkit/foundation/Geometry.h"

namespace hostkit {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// One finger on the screen, the same object from its start to its end, so
// receivers may key on its address. Locations are in the receiving view's
// points, origin top left.
class Touch {
 public:
  explicit Touch(Point location) : location_(location), previous_(location) {}

  Point location() const { return location_; }
  Point previousLocation() const { return previous_; }
  TouchPhase phase() const { return phase_; }

  void moveTo(Point location, TouchPhase phase) {
    previous_ = location_;
    location_ = location;
    phase_ = phase;
  }

 private:
  Point location_;
  Point previous_;
  TouchPhase phase_ = TouchPhase::Began;
};

}  // namespace hostkit

#endif
