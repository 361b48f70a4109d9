#ifndef CRANE2D_ACTIONS_CCACTIONCAMERA_H
#define CRANE2D_ACTIONS_CCACTIONCAMERA_H

// Actions that move a node's camera.
#include "crane2d/actions/CCActionInterval.h"

namespace crane2d {

class CCActionCamera : public CCActionInterval {
 public:
  // A reverse-time action around this one.
  CCActionInterval* reverse() override;

 protected:
  // Nothing sets these; the orbit adds the first three to the eye.
  float m_fCenterXOrig = 0, m_fCenterYOrig = 0, m_fCenterZOrig = 0;
  float m_fEyeXOrig = 0, m_fEyeYOrig = 0, m_fEyeZOrig = 0;
  float m_fUpXOrig = 0, m_fUpYOrig = 0, m_fUpZOrig = 0;
};

// Moves the camera's eye on a sphere around the centre. The radius counts in
// units of CCCamera::getZEye (the flip transitions rely on it); a NaN radius
// or angle takes the camera's current value.
class CCOrbitCamera : public CCActionCamera {
 public:
  static CCOrbitCamera* actionWithDuration(float duration, float radius, float deltaRadius,
                                           float angleZ, float deltaAngleZ, float angleX,
                                           float deltaAngleX);
  bool initWithDuration(float duration, float radius, float deltaRadius, float angleZ,
                        float deltaAngleZ, float angleX, float deltaAngleX);

  // The camera's radius (in getZEye units), zenith and azimuth (radians).
  void sphericalRadius(float* radius, float* zenith, float* azimuth);

  CCObject* copyWithZone(CCZone* zone) override;
  void startWithTarget(CCNode* target) override;
  void update(ccTime t) override;

 protected:
  float m_fRadius = 0, m_fDeltaRadius = 0;
  float m_fAngleZ = 0, m_fDeltaAngleZ = 0;
  float m_fAngleX = 0, m_fDeltaAngleX = 0;
  float m_fRadZ = 0, m_fRadDeltaZ = 0;
  float m_fRadX = 0, m_fRadDeltaX = 0;
};

}  // namespace crane2d

#endif
