#ifndef TESTS_SUPPORT_CRANE2D_GLFIXTURE_H
#define TESTS_SUPPORT_CRANE2D_GLFIXTURE_H

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "crane2d/textures/CCTexture2D.h"
#include "hostkit/gl/Frame.h"
#include "hostkit/gl/OffscreenFramebuffer.h"

namespace testsupport {

using Rgba = std::array<int, 4>;

// A current GLES 1.1 context (one per process) and a 64 x 64 offscreen
// framebuffer to draw textures into and read back.
class GLFixture : public ::testing::Test {
 protected:
  static constexpr int kSize = 64;

  void SetUp() override;
  void TearDown() override;

  // Draws the texture's picture (0..maxS, 0..maxT) over a w x h rectangle at
  // the framebuffer's top left, texel row 0 at the top, blending off, and
  // reads the framebuffer back.
  hostkit::Frame drawTexture(GLuint name, float maxS, float maxT, int w = kSize, int h = kSize);
  hostkit::Frame drawTexture(crane2d::CCTexture2D* texture);
  // Binds the framebuffer, clears it to the colour and sets a pixel-for-pixel
  // orthographic projection with blending off and 2D texturing on.
  void beginFrame(float r, float g, float b, float a);

  static Rgba at(const hostkit::Frame& frame, int x, int y);
  static void expectNear(const Rgba& actual, const Rgba& expected, int tolerance);

  std::unique_ptr<hostkit::OffscreenFramebuffer> m_framebuffer;
};

}  // namespace testsupport

#endif
