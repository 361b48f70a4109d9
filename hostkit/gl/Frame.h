#ifndef HOSTKIT_GL_FRAME_H
#define HOSTKIT_GL_FRAME_H

#include <array>
#include <cstdint>
#include <vector>

namespace hostkit {

// One read-back image: RGBA bytes, rows top-down (row 0 is the top of the
// screen, unlike GL's bottom-up rows).
struct Frame {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  bool empty() const { return width <= 0 || height <= 0; }
  // The pixel at column x of row y counted from the top; zeros outside.
  std::array<std::uint8_t, 4> pixel(int x, int y) const;
};

// Reads the rectangle (GL window coordinates, origin bottom left) of the
// currently bound framebuffer. Needs a current context.
Frame readFramebuffer(int x, int y, int width, int height);
// The same into `frame`, whose bytes are reused: a frame read again at the
// same size allocates nothing.
void readFramebuffer(int x, int y, int width, int height, Frame& frame);

}  // namespace hostkit

#endif
