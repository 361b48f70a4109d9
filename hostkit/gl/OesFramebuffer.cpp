/*
 * Resolves the OES framebuffer functions and Apple's multisample pair through EGL into tables of
 * function pointers. Each table is filled on the first call to its accessor and kept for the rest
 * of the process, so a lookup that failed is not tried again.
 */
#include "hostkit/gl/OesFramebuffer.h"

#include <EGL/egl.h>

#include <cstring>

#include "hostkit/gl/EglDisplay.h"

namespace hostkit {
namespace {

template <typename Function>
bool load(Function& slot, const char* name) {
  slot = reinterpret_cast<Function>(eglGetProcAddress(name));
  return slot != nullptr;
}

OesFramebuffer loadEntryPoints() {
  OesFramebuffer f;
  // The chain stops at the first name not found and leaves the later pointers null, so `loaded`
  // stands for the whole set.
  f.loaded = load(f.genFramebuffers, "glGenFramebuffersOES") &&
             load(f.deleteFramebuffers, "glDeleteFramebuffersOES") &&
             load(f.bindFramebuffer, "glBindFramebufferOES") &&
             load(f.checkFramebufferStatus, "glCheckFramebufferStatusOES") &&
             load(f.framebufferRenderbuffer, "glFramebufferRenderbufferOES") &&
             load(f.genRenderbuffers, "glGenRenderbuffersOES") &&
             load(f.deleteRenderbuffers, "glDeleteRenderbuffersOES") &&
             load(f.bindRenderbuffer, "glBindRenderbufferOES") &&
             load(f.renderbufferStorage, "glRenderbufferStorageOES") &&
             load(f.getRenderbufferParameteriv, "glGetRenderbufferParameterivOES") &&
             load(f.framebufferTexture2D, "glFramebufferTexture2DOES");
  return f;
}

}  // namespace

const OesFramebuffer& oes() {
  EglDisplay::shared();  // the vendor library must be loaded before the lookup
  static const OesFramebuffer entryPoints = loadEntryPoints();
  return entryPoints;
}

}  // namespace hostkit

namespace hostkit {

const AppleMultisample& appleMultisample() {
  static const AppleMultisample entryPoints = [] {
    AppleMultisample m;
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    // The extension string decides, since eglGetProcAddress may return a non-null pointer for a
    // function the driver does not support. Without a string the table stays unloaded.
    if (!extensions || !std::strstr(extensions, "GL_APPLE_framebuffer_multisample")) return m;
    m.loaded = load(m.renderbufferStorageMultisample, "glRenderbufferStorageMultisampleAPPLE") &&
               load(m.resolveMultisampleFramebuffer, "glResolveMultisampleFramebufferAPPLE");
    return m;
  }();
  return entryPoints;
}

}  // namespace hostkit
