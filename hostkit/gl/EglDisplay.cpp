#include "hostkit/gl/EglDisplay.h"

#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <cstring>
#include <future>
#include <vector>

namespace hostkit {
namespace {

void chooseSurfacelessPlatformWhenHeadless() {
  if (std::getenv("EGL_PLATFORM") || std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) {
    return;
  }
  setenv("EGL_PLATFORM", "surfaceless", 0);
  // There is no GPU to probe: going straight to the software rasteriser
  // spares loading (and unloading) a hardware driver first.
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
}

bool isMesaDriverObject(const char* path) {
  static const char* const kMarkers[] = {"/dri/", "mesa", "glapi", "gallium", "LLVM"};
  for (const char* marker : kMarkers) {
    if (std::strstr(path, marker)) return true;
  }
  return false;
}

// The leak checker can only attribute Mesa's process-lifetime allocations
// while the driver is still mapped at exit, so never let it be unloaded.
void pinMesaDriver() {
  std::vector<std::string> paths;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        if (info->dlpi_name && isMesaDriverObject(info->dlpi_name)) {
          static_cast<std::vector<std::string>*>(data)->emplace_back(info->dlpi_name);
        }
        return 0;
      },
      &paths);
  for (const std::string& path : paths) {
    dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
  }
}

// The opening begun in the background; an exit waits for it.
std::future<void>& backgroundOpening() {
  static std::future<void> opening;
  return opening;
}

}  // namespace

void EglDisplay::openInBackground() {
  chooseSurfacelessPlatformWhenHeadless();
  std::future<void>& opening = backgroundOpening();
  if (!opening.valid()) opening = std::async(std::launch::async, [] { shared(); });
}

EglDisplay& EglDisplay::shared() {
  static EglDisplay instance;
  return instance;
}

EglDisplay::EglDisplay() {
  chooseSurfacelessPlatformWhenHeadless();
  display_ = eglGetDisplay(EGL_DEFAULT_DISPLAY);
  if (display_ == EGL_NO_DISPLAY) {
    error_ = "no EGL display";
    return;
  }
  EGLint major = 0, minor = 0;
  if (!eglInitialize(display_, &major, &minor)) {
    error_ = "eglInitialize failed";
    display_ = EGL_NO_DISPLAY;
    return;
  }
  pinMesaDriver();
  const char* extensions = eglQueryString(display_, EGL_EXTENSIONS);
  if (!extensions || !std::strstr(extensions, "EGL_KHR_surfaceless_context")) {
    error_ = "EGL display cannot make surfaceless contexts";
    return;
  }
  if (!eglBindAPI(EGL_OPENGL_ES_API)) {
    error_ = "EGL has no OpenGL ES";
    return;
  }
  const EGLint attributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES_BIT, EGL_SURFACE_TYPE, 0, EGL_NONE};
  EGLint count = 0;
  if (!eglChooseConfig(display_, attributes, &config_, 1, &count) || count < 1) {
    config_ = nullptr;
    error_ = "no EGL config for OpenGL ES 1";
  }
}

}  // namespace hostkit
