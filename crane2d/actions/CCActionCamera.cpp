/*
 * Swings the eye of a node's camera around a point over the action's duration, using spherical
 * coordinates. Settings arrive in degrees: the init converts the deltas to radians, and the start
 * converts the base angles after filling in any NaN setting from the camera's present position.
 * The update relies on those converted angles, so startWithTarget must run first. Each update
 * works out the eye afresh from base plus delta times t, so rounding errors do not build up from
 * frame to frame.
 */
#include "crane2d/actions/CCActionCamera.h"

#include <cmath>

#include "crane2d/CCCamera.h"
#include "crane2d/actions/CCActionComposite.h"
#include "crane2d/actions/CCActionSupport.h"
#include "crane2d/base_nodes/CCNode.h"

namespace crane2d {

using actions::copyAction;
using actions::made;

namespace {

constexpr float kRadiansPerDegree = 0.017453292f;
constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kPi = 3.1415927f;

}  // namespace

// The holder is given this same object, not a copy, so the action and its reverse share state and
// must not run at the same time.
CCActionInterval* CCActionCamera::reverse() { return CCReverseTime::actionWithAction(this); }

CCOrbitCamera* CCOrbitCamera::actionWithDuration(float duration, float radius, float deltaRadius,
                                                 float angleZ, float deltaAngleZ, float angleX,
                                                 float deltaAngleX) {
  return made<CCOrbitCamera>([&](CCOrbitCamera* a) {
    return a->initWithDuration(duration, radius, deltaRadius, angleZ, deltaAngleZ, angleX, deltaAngleX);
  });
}

bool CCOrbitCamera::initWithDuration(float duration, float radius, float deltaRadius, float angleZ,
                                     float deltaAngleZ, float angleX, float deltaAngleX) {
  if (!CCActionInterval::initWithDuration(duration)) return false;
  m_fRadius = radius;
  m_fDeltaRadius = deltaRadius;
  m_fAngleZ = angleZ;
  m_fDeltaAngleZ = deltaAngleZ;
  m_fAngleX = angleX;
  m_fDeltaAngleX = deltaAngleX;
  m_fRadDeltaZ = deltaAngleZ * kRadiansPerDegree;
  m_fRadDeltaX = deltaAngleX * kRadiansPerDegree;
  return true;
}

CCObject* CCOrbitCamera::copyWithZone(CCZone* zone) {
  return copyAction<CCOrbitCamera, CCActionInterval>(this, zone, [&](CCOrbitCamera* copy) {
    copy->initWithDuration(static_cast<float>(m_fDuration), m_fRadius, m_fDeltaRadius, m_fAngleZ,
                           m_fDeltaAngleZ, m_fAngleX, m_fDeltaAngleX);
  });
}

void CCOrbitCamera::startWithTarget(CCNode* target) {
  CCActionInterval::startWithTarget(target);
  float radius, zenith, azimuth;
  sphericalRadius(&radius, &zenith, &azimuth);
  // The value found replaces the NaN in the field, so a later start or a copy made afterwards uses
  // it and does not read the camera again.
  if (std::isnan(m_fRadius)) m_fRadius = radius;
  if (std::isnan(m_fAngleZ)) m_fAngleZ = zenith * kDegreesPerRadian;
  if (std::isnan(m_fAngleX)) m_fAngleX = azimuth * kDegreesPerRadian;
  m_fRadZ = m_fAngleZ * kRadiansPerDegree;
  m_fRadX = m_fAngleX * kRadiansPerDegree;
}

void CCOrbitCamera::sphericalRadius(float* radius, float* zenith, float* azimuth) {
  float ex, ey, ez, cx, cy, cz;
  CCCamera* camera = m_pTarget->getCamera();
  camera->getEyeXYZ(&ex, &ey, &ez);
  camera->getCenterXYZ(&cx, &cy, &cz);
  const float x = ex - cx, y = ey - cy, z = ez - cz;
  float r = sqrtf(x * x + y * y + z * z);
  float s = sqrtf(x * x + y * y);
  if (s == 0.0f) s = CCCamera::getZEye();
  if (r == 0.0f) r = CCCamera::getZEye();
  *zenith = acosf(z / r);
  *azimuth = x < 0 ? kPi - asinf(y / s) : asinf(y / s);
  *radius = r / CCCamera::getZEye();
}

void CCOrbitCamera::update(ccTime t) {
  if (!m_pTarget) return;
  const float time = static_cast<float>(t);
  // With radius 1 and no delta, angleX 0, angleZ 0 and deltaAngleZ 90, t = 0.5 gives za = 45
  // degrees: the eye is offset by about 0.707 getZEye on both x and z.
  const float r = (m_fRadius + m_fDeltaRadius * time) * CCCamera::getZEye();
  const float za = m_fRadZ + m_fRadDeltaZ * time;
  const float xa = m_fRadX + m_fRadDeltaX * time;
  m_pTarget->getCamera()->setEyeXYZ(sinf(za) * cosf(xa) * r + m_fCenterXOrig,
                                    sinf(za) * sinf(xa) * r + m_fCenterYOrig,
                                    cosf(za) * r + m_fCenterZOrig);
}

}  // namespace crane2d
