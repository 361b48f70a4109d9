#ifndef CRANE2D_PLATFORM_CCACCELEROMETER_H
#define CRANE2D_PLATFORM_CCACCELEROMETER_H

#include "crane2d/platform/CCAccelerometerDelegate.h"

namespace crane2d {

// The engine's accelerometer: hands its one receiver (not retained) to the
// platform's dispatcher, which sends it a shake marker on strong movements.
class CCAccelerometer {
 public:
  static CCAccelerometer* sharedAccelerometer();

  // The receiver, or null to stop.
  void setDelegate(CCAccelerometerDelegate* delegate);
  CCAccelerometerDelegate* getDelegate() const;

 private:
  CCAccelerometer() = default;
};

}  // namespace crane2d

#endif
