#ifndef HOSTKIT_GL_OFFSCREENFRAMEBUFFER_H
#define HOSTKIT_GL_OFFSCREENFRAMEBUFFER_H

#include <GLES/gl.h>

#include "hostkit/gl/Frame.h"

namespace hostkit {

// A framebuffer object with an RGBA8 colour buffer and, when asked, a 16-bit
// depth buffer, for drawing without a view. Made, used and destroyed with
// its context current.
class OffscreenFramebuffer {
 public:
  OffscreenFramebuffer(int width, int height, bool withDepth = true);
  ~OffscreenFramebuffer();
  OffscreenFramebuffer(const OffscreenFramebuffer&) = delete;
  OffscreenFramebuffer& operator=(const OffscreenFramebuffer&) = delete;

  // Reallocates the buffers; contents are lost. False when incomplete.
  bool resize(int width, int height);
  bool isComplete() const { return complete_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // Binds the framebuffer and sets the viewport to all of it.
  void bind() const;
  Frame read() const;

  GLuint framebuffer() const { return framebuffer_; }
  GLuint colorRenderbuffer() const { return color_; }

 private:
  bool withDepth_;
  int width_ = 0;
  int height_ = 0;
  bool complete_ = false;
  GLuint framebuffer_ = 0;
  GLuint color_ = 0;
  GLuint depth_ = 0;
};

}  // namespace hostkit

#endif
