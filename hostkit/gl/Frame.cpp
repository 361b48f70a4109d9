#include "hostkit/gl/Frame.h"

#include <GLES/gl.h>

#include <algorithm>
#include <cstring>

namespace hostkit {

std::array<std::uint8_t, 4> Frame::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
  const std::uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

Frame readFramebuffer(int x, int y, int width, int height) {
  Frame frame;
  if (width <= 0 || height <= 0) return frame;
  frame.width = width;
  frame.height = height;
  const size_t stride = static_cast<size_t>(width) * 4;
  std::vector<std::uint8_t> bottomUp(stride * height);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  frame.rgba.resize(bottomUp.size());
  for (int row = 0; row < height; ++row) {
    std::memcpy(&frame.rgba[row * stride], &bottomUp[(height - 1 - row) * stride], stride);
  }
  return frame;
}

}  // namespace hostkit
