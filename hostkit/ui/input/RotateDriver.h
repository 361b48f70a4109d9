#ifndef HOSTKIT_UI_ROTATEDRIVER_H
#define HOSTKIT_UI_ROTATEDRIVER_H

#include "hostkit/app/Application.h"

namespace hostkit {

// Test driver: the device turns. Each visible window's root controller that
// agrees (`shouldAutorotateToInterfaceOrientation`) hears
// `willRotateToInterfaceOrientation`, then the status bar takes the new
// orientation when any agreed, then those controllers hear
// `didRotateFromInterfaceOrientation` with the old one.
class RotateDriver {
 public:
  static constexpr double kDuration = 0.3;
  // Whether the interface turned.
  static bool rotate(InterfaceOrientation orientation);
};

}  // namespace hostkit

#endif
