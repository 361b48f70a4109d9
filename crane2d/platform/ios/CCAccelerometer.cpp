#include "crane2d/platform/CCAccelerometer.h"

namespace crane2d {

CCAccelerometer* CCAccelerometer::sharedAccelerometer() {
  static CCAccelerometer accelerometer;
  return &accelerometer;
}

}  // namespace crane2d
