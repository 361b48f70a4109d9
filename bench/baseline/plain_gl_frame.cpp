// The launch benchmark's floor: a plain program that makes an EGL display and
// an OpenGL ES 1.1 context, draws one 640 x 960 frame into an offscreen
// framebuffer (RGBA8, 16-bit depth, as the shell's GL view) and exits.
#include <EGL/egl.h>
#include <GLES/gl.h>
#include <GLES/glext.h>

#include <cstdio>

namespace {

constexpr int kWidth = 640, kHeight = 960;

// Returns 1 so that main can report the failed step and exit with a failure status in one
// statement.
int fail(const char* what) {
  std::fprintf(stderr, "plain_gl_frame: %s\n", what);
  return 1;
}

}  // namespace

int main() {
  EGLDisplay display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
  if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) return fail("no EGL display");
  if (!eglBindAPI(EGL_OPENGL_ES_API)) return fail("no OpenGL ES");
  // A surface type of 0 asks for no kind of surface. Left out, it would default to window support
  // and could rule out configs that serve for offscreen drawing.
  const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES_BIT, EGL_SURFACE_TYPE, 0, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count < 1) return fail("no config");
  const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 1, EGL_NONE};
  EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
  // The context is made current with no surface, so there is no default framebuffer and drawing
  // needs the one made below.
  if (context == EGL_NO_CONTEXT || !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
    return fail("no context");
  }

  // Framebuffer objects are an extension to OpenGL ES 1.1, so their functions are looked up at run
  // time and checked before the first call.
  auto genFramebuffers = reinterpret_cast<PFNGLGENFRAMEBUFFERSOESPROC>(eglGetProcAddress("glGenFramebuffersOES"));
  auto bindFramebuffer = reinterpret_cast<PFNGLBINDFRAMEBUFFEROESPROC>(eglGetProcAddress("glBindFramebufferOES"));
  auto genRenderbuffers = reinterpret_cast<PFNGLGENRENDERBUFFERSOESPROC>(eglGetProcAddress("glGenRenderbuffersOES"));
  auto bindRenderbuffer = reinterpret_cast<PFNGLBINDRENDERBUFFEROESPROC>(eglGetProcAddress("glBindRenderbufferOES"));
  auto storage = reinterpret_cast<PFNGLRENDERBUFFERSTORAGEOESPROC>(eglGetProcAddress("glRenderbufferStorageOES"));
  auto attach =
      reinterpret_cast<PFNGLFRAMEBUFFERRENDERBUFFEROESPROC>(eglGetProcAddress("glFramebufferRenderbufferOES"));
  if (!genFramebuffers || !bindFramebuffer || !genRenderbuffers || !bindRenderbuffer || !storage || !attach) {
    return fail("no framebuffer objects");
  }
  GLuint framebuffer = 0, buffers[2] = {};
  genFramebuffers(1, &framebuffer);
  bindFramebuffer(GL_FRAMEBUFFER_OES, framebuffer);
  genRenderbuffers(2, buffers);
  // Storage and attach work on what is bound at the time, so each renderbuffer is bound before its
  // own pair of calls.
  bindRenderbuffer(GL_RENDERBUFFER_OES, buffers[0]);
  storage(GL_RENDERBUFFER_OES, GL_RGBA8_OES, kWidth, kHeight);
  attach(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_RENDERBUFFER_OES, buffers[0]);
  bindRenderbuffer(GL_RENDERBUFFER_OES, buffers[1]);
  storage(GL_RENDERBUFFER_OES, GL_DEPTH_COMPONENT16_OES, kWidth, kHeight);
  attach(GL_FRAMEBUFFER_OES, GL_DEPTH_ATTACHMENT_OES, GL_RENDERBUFFER_OES, buffers[1]);

  // One frame: a cleared screen and a coloured quad.
  glViewport(0, 0, kWidth, kHeight);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // One unit is one pixel with the origin at the bottom left. The modelview matrix is still the
  // identity, so the vertices below are pixel positions.
  glOrthof(0, kWidth, 0, kHeight, -1, 1);
  glClearColor(0.1f, 0.15f, 0.4f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // In strip order: bottom left, bottom right, top left, top right. The two triangles share the
  // middle two points and cover 440 x 760 pixels, 100 in from each edge.
  const GLfloat quad[] = {100, 100, 540, 100, 100, 860, 540, 860};
  glColor4f(0.9f, 0.5f, 0.1f, 1);
  glEnableClientState(GL_VERTEX_ARRAY);
  // OpenGL reads the vertices from this array at the draw call, so it must stay alive until then.
  glVertexPointer(2, GL_FLOAT, 0, quad);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  // Waits until the frame is really drawn; without a buffer swap, the work could otherwise still
  // be queued at this point.
  glFinish();

  // Released first, because a context that is still current is only marked for destruction.
  eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglDestroyContext(display, context);
  eglTerminate(display);
  return 0;
}
