#ifndef HOSTKIT_GL_GLCONTEXT_H
#define HOSTKIT_GL_GLCONTEXT_H

#include <GLES/gl.h>

#include <memory>
#include <string>

#include "hostkit/gl/Frame.h"

namespace hostkit {

class GLDrawable;

// An OpenGL ES 1.1 context on the process's EGL display, with no window
// surface: drawing goes into framebuffer objects. The current context is
// per thread.
class GLContext {
 public:
  // Null (and `error` set) when the context cannot be made. Objects are
  // shared with `shareWith` when given.
  static std::unique_ptr<GLContext> create(GLContext* shareWith = nullptr, std::string* error = nullptr);
  ~GLContext();  // stops being current first
  GLContext(const GLContext&) = delete;
  GLContext& operator=(const GLContext&) = delete;

  // Makes the context current on this thread (null: none). False on failure.
  static bool setCurrent(GLContext* context);
  static GLContext* current();

  // Gives the renderbuffer bound to `target` storage of the drawable's pixel
  // size in its colour format. Needs this context current.
  bool renderbufferStorage(GLenum target, const GLDrawable& drawable);
  // Hands the pixels of the renderbuffer bound to `target` to the capture
  // sink, shown as the frame overlay source says (placed on the screen, the
  // overlay laid over) when they are read. The renderbuffer itself is left
  // as drawn, and so are the bound framebuffer and all other GL state.
  bool presentRenderbuffer(GLenum target);

 private:
  // The EGL context, held opaquely so EGL stays out of this header.
  explicit GLContext(void* context);

  // The renderbuffer being presented.
  struct Presented {
    GLuint renderbuffer = 0;
    GLint width = 0;
    GLint height = 0;
  };
  // Reads it into `shown` as the screen shows it, for the capture sink.
  void readPresented(const Presented& presented, Frame& shown);

  void* context_;
  GLuint presentFramebuffer_ = 0;
  // The renderbuffer's pixels before they are placed on the screen's
  // picture (the tablet), kept to be read into again.
  Frame placedFrame_;
};

}  // namespace hostkit

#endif
