#ifndef CRANE2D_CCCAMERA_H
#define CRANE2D_CCCAMERA_H

#include "crane2d/cocoa/CCObject.h"

namespace crane2d {

// A node's look-at camera. Eye and centre are kept in pixels; once any value
// is set the camera is dirty and `locate` applies it on every draw.
class CCCamera : public CCObject {
 public:
  CCCamera();

  // The default eye distance: the 32-bit float epsilon.
  static float getZEye();

  void restore();
  void locate();

  void setEyeXYZ(float x, float y, float z);
  void setCenterXYZ(float x, float y, float z);
  void setUpXYZ(float x, float y, float z);
  void getEyeXYZ(float* x, float* y, float* z) const;
  void getCenterXYZ(float* x, float* y, float* z) const;
  void getUpXYZ(float* x, float* y, float* z) const;

  bool getDirty() const { return m_bDirty; }
  void setDirty(bool dirty) { m_bDirty = dirty; }

 private:
  float m_fEyeX, m_fEyeY, m_fEyeZ;
  float m_fCenterX, m_fCenterY, m_fCenterZ;
  float m_fUpX, m_fUpY, m_fUpZ;
  bool m_bDirty;
};

}  // namespace crane2d

#endif
