#ifndef TESTS_SUPPORT_CRANE2D_RENDERREADBACK_H
#define TESTS_SUPPORT_CRANE2D_RENDERREADBACK_H

#include <array>
#include <cstdint>

#include "crane2d/base_nodes/CCNode.h"
#include "tests/support/crane2d/PoolDrain.h"
#include "tests/support/crane2d/SharedGLView.h"

namespace testsupport {

using Rgb = std::array<std::uint8_t, 3>;

// Clears to opaque black and draws the node from the engine's default GL
// state, as the director's frame does.
void render(crane2d::CCNode* root);

// The colour of the pixel at (x, y) in GL window coordinates (origin bottom left).
Rgb pixelAt(int x, int y);

// True when every channel is within `tolerance` of the expected one.
bool near(const Rgb& actual, const Rgb& expected, int tolerance);

}  // namespace testsupport

#endif
