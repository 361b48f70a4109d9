#ifndef TESTS_CRANE2D_TEXTURES_INKMEASURE_H
#define TESTS_CRANE2D_TEXTURES_INKMEASURE_H

#include <algorithm>
#include <cstdint>

namespace testsupport {

// Where the drawn pixels (alpha above a threshold) of an RGBA picture lie.
struct Ink {
  int count = 0;
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // inclusive bounds

  static Ink of(const uint8_t* rgba, int width, int height, int threshold = 0) {
    Ink ink;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (rgba[(size_t(y) * width + x) * 4 + 3] > threshold) {
          ++ink.count;
          ink.left = std::min(ink.left, x);
          ink.right = std::max(ink.right, x);
          ink.top = std::min(ink.top, y);
          ink.bottom = std::max(ink.bottom, y);
        }
    return ink;
  }
};

}  // namespace testsupport

#endif
