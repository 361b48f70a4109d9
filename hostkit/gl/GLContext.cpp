#include "hostkit/gl/GLContext.h"

#include <EGL/egl.h>
#include <GLES/glext.h>

#include "hostkit/gl/CaptureSink.h"
#include "hostkit/gl/EglDisplay.h"
#include "hostkit/gl/Frame.h"
#include "hostkit/gl/FrameOverlay.h"
#include "hostkit/gl/GLDrawable.h"
#include "hostkit/gl/OesFramebuffer.h"

namespace hostkit {
namespace {

thread_local GLContext* t_current = nullptr;

}  // namespace

std::unique_ptr<GLContext> GLContext::create(GLContext* shareWith, std::string* error) {
  EglDisplay& display = EglDisplay::shared();
  if (!display.isValid()) {
    if (error) *error = display.error();
    return nullptr;
  }
  // The API is chosen per thread, and the display may have been opened on another.
  eglBindAPI(EGL_OPENGL_ES_API);
  const EGLint attributes[] = {EGL_CONTEXT_CLIENT_VERSION, 1, EGL_NONE};
  EGLContext shared = shareWith ? shareWith->context_ : EGL_NO_CONTEXT;
  EGLContext context = eglCreateContext(display.display(), display.config(), shared, attributes);
  if (context == EGL_NO_CONTEXT) {
    if (error) *error = "eglCreateContext failed";
    return nullptr;
  }
  return std::unique_ptr<GLContext>(new GLContext(context));
}

GLContext::GLContext(void* context) : context_(context) {}

GLContext::~GLContext() {
  EGLDisplay display = EglDisplay::shared().display();
  if (presentFramebuffer_ != 0 && setCurrent(this)) {
    oes().deleteFramebuffers(1, &presentFramebuffer_);
  }
  if (t_current == this || eglGetCurrentContext() == context_) setCurrent(nullptr);
  eglDestroyContext(display, context_);
}

bool GLContext::setCurrent(GLContext* context) {
  EGLDisplay display = EglDisplay::shared().display();
  if (display == EGL_NO_DISPLAY) return context == nullptr;
  EGLContext native = context ? context->context_ : EGL_NO_CONTEXT;
  if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, native)) return false;
  t_current = context;
  return true;
}

GLContext* GLContext::current() { return t_current; }

bool GLContext::renderbufferStorage(GLenum target, const GLDrawable& drawable) {
  const OesFramebuffer& f = oes();
  if (t_current != this || !f.loaded) return false;
  const int width = drawable.pixelWidth();
  const int height = drawable.pixelHeight();
  if (width <= 0 || height <= 0) return false;
  const GLenum format = drawable.colorFormat() == kColorFormatRGB565 ? GL_RGB565_OES : GL_RGBA8_OES;
  while (glGetError() != GL_NO_ERROR) {
  }
  // Storage from the same drawable again (a layout that changed nothing) is
  // the storage there is: the driver would only clear it afresh.
  GLint storedWidth = 0, storedHeight = 0, storedFormat = 0;
  f.getRenderbufferParameteriv(target, GL_RENDERBUFFER_WIDTH_OES, &storedWidth);
  f.getRenderbufferParameteriv(target, GL_RENDERBUFFER_HEIGHT_OES, &storedHeight);
  f.getRenderbufferParameteriv(target, GL_RENDERBUFFER_INTERNAL_FORMAT_OES, &storedFormat);
  if (storedWidth == width && storedHeight == height && static_cast<GLenum>(storedFormat) == format) {
    return glGetError() == GL_NO_ERROR;
  }
  f.renderbufferStorage(target, format, width, height);
  return glGetError() == GL_NO_ERROR;
}

bool GLContext::presentRenderbuffer(GLenum target) {
  const OesFramebuffer& f = oes();
  if (t_current != this || !f.loaded) return false;
  GLint renderbuffer = 0;
  Presented presented;
  glGetIntegerv(GL_RENDERBUFFER_BINDING_OES, &renderbuffer);
  if (renderbuffer == 0) return false;
  presented.renderbuffer = static_cast<GLuint>(renderbuffer);
  f.getRenderbufferParameteriv(target, GL_RENDERBUFFER_WIDTH_OES, &presented.width);
  f.getRenderbufferParameteriv(target, GL_RENDERBUFFER_HEIGHT_OES, &presented.height);
  if (presented.width <= 0 || presented.height <= 0) return false;
  // Two words, held within the sink's callable: nothing is allocated.
  CaptureSink::shared().present([this, &presented](Frame& shown) { readPresented(presented, shown); });
  return true;
}

void GLContext::readPresented(const Presented& presented, Frame& shown) {
  const OesFramebuffer& f = oes();
  const int width = presented.width, height = presented.height;
  // The kit is laid over the pixels read, never over the renderbuffer:
  // a frame no one reads pays nothing for it.
  const FrameOverlaySource& source = frameOverlaySource();
  const FrameShowing showing = source ? source(width, height) : FrameShowing{};
  // A frame shown elsewhere on the screen is read aside and placed; one
  // that is the screen's picture is read where it is shown.
  Frame& drawn = showing.placement ? placedFrame_ : shown;
  // Read through a framebuffer of our own so whatever the caller has
  // bound is left alone and exactly this renderbuffer is shown.
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &previous);
  if (presentFramebuffer_ == 0) f.genFramebuffers(1, &presentFramebuffer_);
  f.bindFramebuffer(GL_FRAMEBUFFER_OES, presentFramebuffer_);
  f.framebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_RENDERBUFFER_OES, presented.renderbuffer);
  readFramebuffer(0, 0, width, height, drawn);
  f.framebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_RENDERBUFFER_OES, 0);
  f.bindFramebuffer(GL_FRAMEBUFFER_OES, static_cast<GLuint>(previous));
  if (showing.placement) placeOnScreen(drawn, *showing.placement, shown);
  if (showing.overlay) layOverlay(*showing.overlay, shown);
}

}  // namespace hostkit
