#ifndef CRANE2D_PLATFORM_IOS_ACCELEROMETERDISPATCHER_H
#define CRANE2D_PLATFORM_IOS_ACCELEROMETERDISPATCHER_H

#include <memory>

#include "crane2d/platform/CCAccelerometerDelegate.h"

namespace hostkit {
class MotionManager;
}

namespace crane2d {

// Reads the motion sensor and turns every strong movement (|x| > 1,
// |y| > 1 or z > 1.5) into the fixed shake marker 1.9, 1.9, 1.9 at
// 123321.0; real readings are never passed on. Main thread only.
class AccelerometerDispatcher {
 public:
  static AccelerometerDispatcher* sharedAccelerometerDispather();
  ~AccelerometerDispatcher();

  // Null stops delivery (and clears the simulation's receiver); the first
  // receiver starts the sensor, which then runs for good.
  void addDelegate(CCAccelerometerDelegate* delegate);
  CCAccelerometerDelegate* delegate_() const { return m_pDelegate; }
  void setDelegate_(CCAccelerometerDelegate* delegate) { m_pDelegate = delegate; }

  static constexpr double kShakeMarker = 1.9;
  static constexpr double kShakeTimestamp = 123321.0;

 private:
  AccelerometerDispatcher() = default;
  void didMeasure(double x, double y, double z);

  CCAccelerometerDelegate* m_pDelegate = nullptr;
  std::unique_ptr<hostkit::MotionManager> m_motionManager;
};

}  // namespace crane2d

#endif
