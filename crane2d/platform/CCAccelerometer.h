#ifndef CRANE2D_PLATFORM_CCACCELEROMETER_H
#define CRANE2D_PLATFORM_CCACCELEROMETER_H

#include "crane2d/platform/CCAccelerometerDelegate.h"

namespace crane2d {

// STAND-IN until the motion sensor and its simulation listener are built:
// only records the one receiver (not retained). Nothing produces samples yet.
class CCAccelerometer {
 public:
  static CCAccelerometer* sharedAccelerometer();

  // The receiver, or null to stop.
  void setDelegate(CCAccelerometerDelegate* delegate) { m_pDelegate = delegate; }
  CCAccelerometerDelegate* getDelegate() const { return m_pDelegate; }

 private:
  CCAccelerometer() = default;

  CCAccelerometerDelegate* m_pDelegate = nullptr;
};

}  // namespace crane2d

#endif
