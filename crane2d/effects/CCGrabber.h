#ifndef CRANE2D_EFFECTS_CCGRABBER_H
#define CRANE2D_EFFECTS_CCGRABBER_H

#include <GLES/gl.h>

#include "crane2d/cocoa/CCObject.h"

namespace crane2d {

class CCTexture2D;

// Points drawing at a texture through an OES framebuffer object. Below
// GL ES 1.1, or when the framebuffer cannot be completed, it does nothing.
class CCGrabber : public CCObject {
 public:
  CCGrabber();
  ~CCGrabber() override;

  // Attaches the texture as colour attachment 0; false (logged) when the
  // framebuffer is incomplete, and nothing is grabbed then.
  bool grab(CCTexture2D* texture);
  void beforeRender(CCTexture2D* texture);
  void afterRender(CCTexture2D* texture);

  bool isGrabbing() const { return m_bComplete; }

 protected:
  GLuint m_fbo = 0;
  GLint m_oldFBO = 0;
  bool m_bComplete = false;
};

}  // namespace crane2d

#endif
