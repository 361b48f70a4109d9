#ifndef CLASSES_CRANE2D_SUPPORT_BINDING_FRAME_LUANUMBER_H
#define CLASSES_CRANE2D_SUPPORT_BINDING_FRAME_LUANUMBER_H

#include <cmath>
#include <cstdint>
#include <limits>

// Script numbers are doubles; converting one outside the target range is
// undefined in C++, so results are truncated toward zero and clamped.
template <typename Int>
Int luaNumberTo(double value) {
  if (std::isnan(value)) return 0;
  if (value <= static_cast<double>(std::numeric_limits<Int>::min()))
    return std::numeric_limits<Int>::min();
  if (value >= static_cast<double>(std::numeric_limits<Int>::max()))
    return std::numeric_limits<Int>::max();
  return static_cast<Int>(value);
}

#endif
