#ifndef HOSTKIT_UI_SCROLLABLE_H
#define HOSTKIT_UI_SCROLLABLE_H

#include <algorithm>

#include "hostkit/foundation/Geometry.h"

namespace hostkit {

// A view that holds more than it shows: a finger dragged on it (or on a view
// inside it) and the mouse wheel over it move its content.
class Scrollable {
 public:
  virtual ~Scrollable() = default;
  // Whether there is content out of sight to move to.
  virtual bool canScrollContent() const = 0;
  // Moves the shown part of the content by (dx, dy) points, within the content.
  virtual void scrollContentBy(double dx, double dy) = 0;
  // The same where the content is under `at` (the view's own points): a view
  // of side-by-side wheels turns the one there.
  virtual void scrollContentAt(const Point& /*at*/, double dx, double dy) { scrollContentBy(dx, dy); }
};

// A downward scroll offset held within content `contentHeight` high shown in
// a view `viewHeight` high.
inline double offsetWithin(double offset, double contentHeight, double viewHeight) {
  return std::clamp(offset, 0.0, std::max(0.0, contentHeight - viewHeight));
}

}  // namespace hostkit

#endif
