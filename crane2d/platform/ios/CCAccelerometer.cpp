/*
 * Passes the receiver through to the shared dispatcher and stores nothing here, so getDelegate
 * returns whatever the dispatcher holds and setting the first receiver also starts the sensor.
 */
#include "crane2d/platform/CCAccelerometer.h"

#include "crane2d/platform/ios/AccelerometerDispatcher.h"

namespace crane2d {

CCAccelerometer* CCAccelerometer::sharedAccelerometer() {
  static CCAccelerometer accelerometer;
  return &accelerometer;
}

void CCAccelerometer::setDelegate(CCAccelerometerDelegate* delegate) {
  AccelerometerDispatcher::sharedAccelerometerDispather()->addDelegate(delegate);
}

CCAccelerometerDelegate* CCAccelerometer::getDelegate() const {
  return AccelerometerDispatcher::sharedAccelerometerDispather()->delegate_();
}

}  // namespace crane2d
