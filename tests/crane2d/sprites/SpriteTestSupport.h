#ifndef TESTS_CRANE2D_SPRITES_SPRITETESTSUPPORT_H
#define TESTS_CRANE2D_SPRITES_SPRITETESTSUPPORT_H

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "crane2d/base_nodes/CCNode.h"
#include "crane2d/textures/CCTexture2D.h"
#include "tests/support/crane2d/SharedGLView.h"

namespace testsupport {

using Rgba = std::array<int, 4>;

std::string fixture(const std::string& name);

// The 64 x 64 quadrant picture (red, green / blue, yellow from the top),
// premultiplied, from the texture cache.
crane2d::CCTexture2D* sheetTexture();
// A w x h texture of one straight-alpha colour (alpha not premultiplied),
// autoreleased.
crane2d::CCTexture2D* plainTexture(unsigned int w, unsigned int h, Rgba colour);

// The GL view, a content-scale factor of 1 and an emptied pool around each test.
class SpriteTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Clears to opaque black, visits the node and reads the pixel at (x, y)
  // in GL window coordinates.
  static Rgba renderAt(crane2d::CCNode* root, int x, int y);
  static void expectNear(const Rgba& actual, const Rgba& expected, int tolerance);
};

void drainPool();

}  // namespace testsupport

#endif
