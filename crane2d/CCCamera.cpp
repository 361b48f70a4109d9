/*
 * Keeps an eye point, a centre point and an up vector, and turns them into a look-at transform on
 * the current GL matrix. Setters take points, scale them to pixels and mark the camera dirty;
 * getters divide by the same factor. The up vector is a direction, so it is never scaled. After
 * restore, locate does nothing until a setter or setDirty marks the camera again.
 */
#include "crane2d/CCCamera.h"

#include "crane2d/ccMacros.h"
#include "crane2d/platform/ios/glu.h"

namespace crane2d {

namespace {

constexpr float kEpsilon = 1.1920929e-07f;

}  // namespace

CCCamera::CCCamera() { restore(); }

float CCCamera::getZEye() { return kEpsilon; }

void CCCamera::restore() {
  m_fEyeX = m_fEyeY = 0.0f;
  // A tiny non-zero distance keeps the eye apart from the centre, so that a viewing direction
  // exists.
  m_fEyeZ = getZEye();
  m_fCenterX = m_fCenterY = m_fCenterZ = 0.0f;
  m_fUpX = 0.0f;
  m_fUpY = 1.0f;
  m_fUpZ = 0.0f;
  m_bDirty = false;
}

void CCCamera::locate() {
  if (!m_bDirty) return;
  gluLookAt(m_fEyeX, m_fEyeY, m_fEyeZ, m_fCenterX, m_fCenterY, m_fCenterZ, m_fUpX, m_fUpY, m_fUpZ);
}

void CCCamera::setEyeXYZ(float x, float y, float z) {
  float factor = CC_CONTENT_SCALE_FACTOR();
  m_fEyeX = x * factor;
  m_fEyeY = y * factor;
  m_fEyeZ = z * factor;
  m_bDirty = true;
}

void CCCamera::setCenterXYZ(float x, float y, float z) {
  float factor = CC_CONTENT_SCALE_FACTOR();
  m_fCenterX = x * factor;
  m_fCenterY = y * factor;
  m_fCenterZ = z * factor;
  m_bDirty = true;
}

void CCCamera::setUpXYZ(float x, float y, float z) {
  m_fUpX = x;
  m_fUpY = y;
  m_fUpZ = z;
  m_bDirty = true;
}

void CCCamera::getEyeXYZ(float* x, float* y, float* z) const {
  float factor = CC_CONTENT_SCALE_FACTOR();
  *x = m_fEyeX / factor;
  *y = m_fEyeY / factor;
  *z = m_fEyeZ / factor;
}

void CCCamera::getCenterXYZ(float* x, float* y, float* z) const {
  float factor = CC_CONTENT_SCALE_FACTOR();
  *x = m_fCenterX / factor;
  *y = m_fCenterY / factor;
  *z = m_fCenterZ / factor;
}

void CCCamera::getUpXYZ(float* x, float* y, float* z) const {
  *x = m_fUpX;
  *y = m_fUpY;
  *z = m_fUpZ;
}

}  // namespace crane2d
