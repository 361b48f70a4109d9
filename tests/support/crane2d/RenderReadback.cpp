/*
 * Draws a node tree into the bound framebuffer and reads single pixels back for comparison.
 */
#include "tests/support/crane2d/RenderReadback.h"

#include <GLES/gl.h>

#include <cstdlib>

#include "crane2d/CCDirector.h"
#include "hostkit/gl/Frame.h"

namespace testsupport {

using namespace crane2d;

void render(CCNode* root) {
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glEnable(GL_TEXTURE_2D);
  // The arrays and texturing stay enabled after the visit.
  root->visit();
}

Rgb pixelAt(int x, int y) {
  // Reads a 1 x 1 block at (x, y), so the wanted pixel is at (0, 0) within it.
  const auto pixel = hostkit::readFramebuffer(x, y, 1, 1).pixel(0, 0);
  return {pixel[0], pixel[1], pixel[2]};
}

bool near(const Rgb& actual, const Rgb& expected, int tolerance) {
  for (size_t i = 0; i < actual.size(); ++i) {
    // The limit is inclusive: with tolerance 2, 10 against 12 passes and 13 fails.
    if (std::abs(int(actual[i]) - int(expected[i])) > tolerance) return false;
  }
  return true;
}

}  // namespace testsupport
