#include "hostkit/window/WindowPixels.h"

#include <cstddef>

namespace hostkit {
namespace {

// One frame row as is: red and blue trade places, alpha goes.
void convertRow(const std::uint8_t* rgba, int width, std::uint32_t* words) {
  for (int x = 0; x < width; ++x) {
    const std::uint8_t* p = rgba + static_cast<std::size_t>(x) * 4;
    words[x] = static_cast<std::uint32_t>(p[0]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[2];
  }
}

// One window row from `factor` frame rows, each word the rounded mean of its
// block. `kFactor` fixes the usual halving at compile time, where the mean's
// division is a shift; 0 takes `anyFactor`.
template <int kFactor>
void shrinkRow(const std::uint8_t* rgba, std::size_t stride, int anyFactor, int width, std::uint32_t* words) {
  const int factor = kFactor ? kFactor : anyFactor;
  const unsigned count = static_cast<unsigned>(factor * factor);
  for (int x = 0; x < width; ++x) {
    unsigned red = count / 2, green = count / 2, blue = count / 2;
    for (int dy = 0; dy < factor; ++dy) {
      const std::uint8_t* p = rgba + dy * stride + static_cast<std::size_t>(x) * factor * 4;
      for (int dx = 0; dx < factor; ++dx, p += 4) {
        red += p[0];
        green += p[1];
        blue += p[2];
      }
    }
    words[x] = (red / count) << 16 | (green / count) << 8 | blue / count;
  }
}

}  // namespace

int wholeShrink(int frameWidth, int frameHeight, int windowWidth, int windowHeight) {
  if (windowWidth <= 0 || windowHeight <= 0 || frameWidth % windowWidth != 0) return 0;
  const int factor = frameWidth / windowWidth;
  return factor >= 1 && frameHeight == windowHeight * factor ? factor : 0;
}

void shrinkToWindowWords(const Frame& frame, int factor, std::uint32_t* words, int pitch) {
  if (factor < 1) return;
  const std::size_t stride = static_cast<std::size_t>(frame.width) * 4;
  const int width = frame.width / factor, height = frame.height / factor;
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* rows = frame.rgba.data() + static_cast<std::size_t>(y) * factor * stride;
    std::uint32_t* row =
        reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(words) + static_cast<std::size_t>(y) * pitch);
    if (factor == 1) {
      convertRow(rows, width, row);
    } else if (factor == 2) {
      shrinkRow<2>(rows, stride, factor, width, row);
    } else {
      shrinkRow<0>(rows, stride, factor, width, row);
    }
  }
}

}  // namespace hostkit
