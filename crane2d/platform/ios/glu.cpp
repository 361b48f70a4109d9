/*
 * Builds projection and camera matrices from plain parameters and multiplies them onto whichever
 * GL matrix is current, so callers must select the matrix mode, and usually load the identity,
 * first.
 */
#include "crane2d/platform/ios/glu.h"

#include <cmath>

namespace crane2d {
namespace {

void normalize(GLfloat v[3]) {
  const GLfloat length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  // A zero vector is left as it is, which avoids dividing by zero.
  if (length == 0) return;
  v[0] /= length;
  v[1] /= length;
  v[2] /= length;
}

void cross(const GLfloat a[3], const GLfloat b[3], GLfloat out[3]) {
  out[0] = a[1] * b[2] - a[2] * b[1];
  out[1] = a[2] * b[0] - a[0] * b[2];
  out[2] = a[0] * b[1] - a[1] * b[0];
}

}  // namespace

void gluPerspective(GLfloat fovy, GLfloat aspect, GLfloat zNear, GLfloat zFar) {
  // Dividing by 360 turns degrees into radians and halves the angle in one step. For fovy 90,
  // aspect 1.5 and zNear 1, ymax is tan(45°) = 1 and xmax is 1.5.
  const GLfloat ymax = zNear * static_cast<GLfloat>(std::tan(fovy * M_PI / 360));
  const GLfloat ymin = -ymax;
  const GLfloat xmin = ymin * aspect;
  const GLfloat xmax = ymax * aspect;
  glFrustumf(xmin, xmax, ymin, ymax, zNear, zFar);
}

void gluLookAt(GLfloat eyeX, GLfloat eyeY, GLfloat eyeZ, GLfloat centerX, GLfloat centerY, GLfloat centerZ,
               GLfloat upX, GLfloat upY, GLfloat upZ) {
  // This points from the target back to the eye, since GL cameras look down negative z. With the
  // eye at (0, 0, 5), the target at the origin and up (0, 1, 0), it becomes (0, 0, 1), side is (1,
  // 0, 0) and the rotation is the identity.
  GLfloat forward[3] = {eyeX - centerX, eyeY - centerY, eyeZ - centerZ};
  normalize(forward);
  const GLfloat up0[3] = {upX, upY, upZ};
  GLfloat side[3];
  cross(up0, forward, side);
  GLfloat up[3];
  // Recomputing up makes it perpendicular to the view even when the caller's vector is tilted. The
  // caller's up must not be parallel to the view direction, or side and up are both zero.
  cross(forward, side, up);
  normalize(side);
  normalize(up);
  // Column-major: rows of the rotation are side, up and forward.
  const GLfloat m[16] = {side[0], up[0], forward[0], 0, side[1], up[1], forward[1], 0,
                         side[2], up[2], forward[2], 0, 0,       0,     0,          1};
  glMultMatrixf(m);
  // Multiplied last, so it applies to vertices first: the eye moves to the origin before the
  // rotation.
  glTranslatef(-eyeX, -eyeY, -eyeZ);
}

}  // namespace crane2d
