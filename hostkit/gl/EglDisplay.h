#ifndef HOSTKIT_GL_EGLDISPLAY_H
#define HOSTKIT_GL_EGLDISPLAY_H

#include <EGL/egl.h>

#include <string>

namespace hostkit {

// The one EGL display of the process, opened on first use. Without a window
// system configured it uses Mesa's surfaceless platform, so no X server is
// needed. It stays open for the life of the process.
class EglDisplay {
 public:
  static EglDisplay& shared();
  // Starts opening the display on a worker thread, so that the driver's long
  // start-up runs beside the caller's; shared() waits for it. The driver's
  // platform is chosen here, on the caller's thread.
  static void openInBackground();

  bool isValid() const { return display_ != EGL_NO_DISPLAY && config_ != nullptr; }
  EGLDisplay display() const { return display_; }
  // A config able to make OpenGL ES 1 contexts.
  EGLConfig config() const { return config_; }
  // Why opening failed; empty when it worked.
  const std::string& error() const { return error_; }

 private:
  EglDisplay();
  EglDisplay(const EglDisplay&) = delete;
  EglDisplay& operator=(const EglDisplay&) = delete;

  EGLDisplay display_ = EGL_NO_DISPLAY;
  EGLConfig config_ = nullptr;
  std::string error_;
};

}  // namespace hostkit

#endif
