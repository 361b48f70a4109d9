#ifndef HOSTKIT_GL_OESFRAMEBUFFER_H
#define HOSTKIT_GL_OESFRAMEBUFFER_H

#include <GLES/gl.h>
#include <GLES/glext.h>

namespace hostkit {

// The OES framebuffer-object entry points of OpenGL ES 1.1, looked up once
// through eglGetProcAddress. `loaded` is false when the driver lacks them.
struct OesFramebuffer {
  bool loaded = false;
  PFNGLGENFRAMEBUFFERSOESPROC genFramebuffers = nullptr;
  PFNGLDELETEFRAMEBUFFERSOESPROC deleteFramebuffers = nullptr;
  PFNGLBINDFRAMEBUFFEROESPROC bindFramebuffer = nullptr;
  PFNGLCHECKFRAMEBUFFERSTATUSOESPROC checkFramebufferStatus = nullptr;
  PFNGLFRAMEBUFFERRENDERBUFFEROESPROC framebufferRenderbuffer = nullptr;
  PFNGLGENRENDERBUFFERSOESPROC genRenderbuffers = nullptr;
  PFNGLDELETERENDERBUFFERSOESPROC deleteRenderbuffers = nullptr;
  PFNGLBINDRENDERBUFFEROESPROC bindRenderbuffer = nullptr;
  PFNGLRENDERBUFFERSTORAGEOESPROC renderbufferStorage = nullptr;
  PFNGLGETRENDERBUFFERPARAMETERIVOESPROC getRenderbufferParameteriv = nullptr;
  PFNGLFRAMEBUFFERTEXTURE2DOESPROC framebufferTexture2D = nullptr;
};

// The entry points; valid once any GL context exists.
const OesFramebuffer& oes();

// Apple's multisample renderbuffers and resolve, where the driver has them
// (Mesa's OpenGL ES 1.1 does not: `loaded` is then false).
struct AppleMultisample {
  bool loaded = false;
  PFNGLRENDERBUFFERSTORAGEMULTISAMPLEAPPLEPROC renderbufferStorageMultisample = nullptr;
  PFNGLRESOLVEMULTISAMPLEFRAMEBUFFERAPPLEPROC resolveMultisampleFramebuffer = nullptr;
};

// Needs a current context: the extension string is checked.
const AppleMultisample& appleMultisample();

}  // namespace hostkit

#endif
