#ifndef BENCH_SUPPORT_BENCHGL_H
#define BENCH_SUPPORT_BENCHGL_H

// A current GL context drawing into a w x h offscreen framebuffer, with a 2D
// projection and the engine's default state; exits when no context can be made.
#include <GLES/gl.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "hostkit/gl/GLContext.h"
#include "hostkit/gl/OffscreenFramebuffer.h"

namespace benchsupport {

struct GLTarget {
  GLTarget(int width, int height) {
    context = hostkit::GLContext::create();
    if (!context || !hostkit::GLContext::setCurrent(context.get())) {
      std::fprintf(stderr, "no GL context\n");
      std::exit(1);
    }
    framebuffer = std::make_unique<hostkit::OffscreenFramebuffer>(width, height);
    framebuffer->bind();
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrthof(0, static_cast<GLfloat>(width), 0, static_cast<GLfloat>(height), -1024, 1024);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_TEXTURE_2D);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  }
  std::unique_ptr<hostkit::GLContext> context;
  std::unique_ptr<hostkit::OffscreenFramebuffer> framebuffer;
};

}  // namespace benchsupport

#endif
