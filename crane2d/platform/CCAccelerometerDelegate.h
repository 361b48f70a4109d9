#ifndef CRANE2D_PLATFORM_CCACCELEROMETERDELEGATE_H
#define CRANE2D_PLATFORM_CCACCELEROMETERDELEGATE_H

namespace crane2d {

// One sample: acceleration in g along the device axes, time in seconds.
class CCAcceleration {
 public:
  double x = 0;
  double y = 0;
  double z = 0;
  double timestamp = 0;
};

// The engine's one accelerometer receiver. The sample lives only for the call.
class CCAccelerometerDelegate {
 public:
  virtual void didAccelerate(CCAcceleration* accelerationValue) = 0;
  virtual ~CCAccelerometerDelegate() = default;
};

}  // namespace crane2d

#endif
