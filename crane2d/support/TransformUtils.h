#ifndef CRANE2D_SUPPORT_TRANSFORMUTILS_H
#define CRANE2D_SUPPORT_TRANSFORMUTILS_H

#include <GLES/gl.h>

#include "crane2d/cocoa/CCAffineTransform.h"

namespace crane2d {

// Writes the column-major GL 4x4 matrix of a 2D affine transform.
void CGAffineToGL(const CCAffineTransform* t, GLfloat* m);

}  // namespace crane2d

#endif
