#include "hostkit/gl/Frame.h"

#include <GLES/gl.h>

#include <algorithm>

namespace hostkit {

std::array<std::uint8_t, 4> Frame::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
  const std::uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

Frame readFramebuffer(int x, int y, int width, int height) {
  Frame frame;
  readFramebuffer(x, y, width, height, frame);
  return frame;
}

void readFramebuffer(int x, int y, int width, int height, Frame& frame) {
  if (width <= 0 || height <= 0) {
    frame = Frame();
    return;
  }
  frame.width = width;
  frame.height = height;
  const size_t stride = static_cast<size_t>(width) * 4;
  // Same size: no new bytes and no clearing of what the read overwrites.
  frame.rgba.resize(stride * height);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, frame.rgba.data());
  // GL's rows run bottom-up; turned in place, with no second picture.
  std::uint8_t* rows = frame.rgba.data();
  for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
    std::swap_ranges(rows + top * stride, rows + (top + 1) * stride, rows + bottom * stride);
  }
}

}  // namespace hostkit
