/*
 * Spreads the six numbers of a 2D affine transform over a 4x4 matrix that leaves z as it is.
 */
#include "crane2d/support/TransformUtils.h"

namespace crane2d {

void CGAffineToGL(const CCAffineTransform* t, GLfloat* m) {
  m[0] = t->a;
  m[1] = t->b;
  m[2] = 0;
  m[3] = 0;
  m[4] = t->c;
  m[5] = t->d;
  m[6] = 0;
  m[7] = 0;
  m[8] = 0;
  m[9] = 0;
  m[10] = 1;
  m[11] = 0;
  m[12] = t->tx;
  m[13] = t->ty;
  m[14] = 0;
  m[15] = 1;
}

}  // namespace crane2d
