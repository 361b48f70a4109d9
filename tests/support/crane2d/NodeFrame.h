#ifndef TESTS_SUPPORT_CRANE2D_NODEFRAME_H
#define TESTS_SUPPORT_CRANE2D_NODEFRAME_H

#include <GLES/gl.h>

#include <array>
#include <cstdint>

#include "crane2d/base_nodes/CCNode.h"
#include "hostkit/gl/Frame.h"

namespace testsupport {

// Clears to opaque black and draws the node from the engine's default GL
// state, as the director's frame does.
inline void drawNodeFrame(crane2d::CCNode* node) {
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glEnable(GL_TEXTURE_2D);
  node->visit();
  glDisable(GL_TEXTURE_2D);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
}

// The framebuffer's colour at (x, y), GL coordinates.
inline std::array<std::uint8_t, 3> framebufferRgb(int x, int y) {
  const auto pixel = hostkit::readFramebuffer(x, y, 1, 1).pixel(0, 0);
  return {pixel[0], pixel[1], pixel[2]};
}

}  // namespace testsupport

#endif
