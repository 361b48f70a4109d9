#ifndef FRAMEWORK_MOVIECLIP_DELEGATE_VLACCELERATION_H
#define FRAMEWORK_MOVIECLIP_DELEGATE_VLACCELERATION_H

#include "crane2d/cocoa/CCObject.h"

namespace vortlane {

// One accelerometer sample as an engine object the scripts can read.
class VLAcceleration : public crane2d::CCObject {
 public:
  VLAcceleration() = default;
  VLAcceleration(double x, double y, double z, double timestamp) { init(x, y, z, timestamp); }

  void init(double x, double y, double z, double timestamp) {
    this->x = x;
    this->y = y;
    this->z = z;
    this->timestamp = timestamp;
  }

  double x = 0;
  double y = 0;
  double z = 0;
  double timestamp = 0;
};

}  // namespace vortlane

#endif
