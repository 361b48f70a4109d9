#ifndef CRANE2D_PLATFORM_IOS_GLU_H
#define CRANE2D_PLATFORM_IOS_GLU_H

#include <GLES/gl.h>

namespace crane2d {

// OpenGL ES has no GLU: these multiply the current matrix exactly as the
// GLU functions of the same names do.
void gluPerspective(GLfloat fovy, GLfloat aspect, GLfloat zNear, GLfloat zFar);
void gluLookAt(GLfloat eyeX, GLfloat eyeY, GLfloat eyeZ, GLfloat centerX, GLfloat centerY, GLfloat centerZ,
               GLfloat upX, GLfloat upY, GLfloat upZ);

}  // namespace crane2d

#endif
