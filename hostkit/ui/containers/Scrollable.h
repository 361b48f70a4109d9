#ifndef HOSTKIT_UI_SCROLLABLE_H
#define HOSTKIT_UI_SCROLLABLE_H

#include <algorithm>

#include "hostkit/foundation/Geometry.h"

namespace hostkit {

// A view that holds more than it shows: a finger dragged on it (or on a view
// inside it) and the mouse wheel over it move its content.
class Scrollable {
 public:
  // Points the content moves for one notch of the mouse wheel.
  static constexpr double kWheelStep = 40;

  virtual ~Scrollable() = default;
  // Whether there is content out of sight to move to.
  virtual bool canScrollContent() const = 0;
  // Moves the shown part of the content by (dx, dy) points, within the content.
  virtual void scrollContentBy(double dx, double dy) = 0;
  // The same where the content is under `at` (the view's own points): a view
  // of side-by-side wheels turns the one there.
  virtual void scrollContentAt(const Point& /*at*/, double dx, double dy) { scrollContentBy(dx, dy); }
  // The mouse wheel turned whole notches over `at` (down and right the
  // content positive): kWheelStep points a notch; a picker's wheel turns a
  // row a notch instead.
  virtual void scrollNotchesAt(const Point& at, int dx, int dy) {
    scrollContentAt(at, dx * kWheelStep, dy * kWheelStep);
  }
};

// A downward scroll offset held within content `contentHeight` high shown in
// a view `viewHeight` high.
inline double offsetWithin(double offset, double contentHeight, double viewHeight) {
  return std::clamp(offset, 0.0, std::max(0.0, contentHeight - viewHeight));
}

}  // namespace hostkit

#endif
