#ifndef HOSTKIT_UI_SCROLLABLE_H
#define HOSTKIT_UI_SCROLLABLE_H

#include <algorithm>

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
};

// A downward scroll offset held within content `contentHeight` high shown in
// a view `viewHeight` high.
inline double offsetWithin(double offset, double contentHeight, double viewHeight) {
  return std::clamp(offset, 0.0, std::max(0.0, contentHeight - viewHeight));
}

}  // namespace hostkit

#endif
