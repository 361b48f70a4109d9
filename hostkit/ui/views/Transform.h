#ifndef HOSTKIT_UI_TRANSFORM_H
#define HOSTKIT_UI_TRANSFORM_H

#include <cmath>

#include "hostkit/foundation/Geometry.h"

namespace hostkit {

// An affine transform about a view's centre: x' = a x + c y + tx,
// y' = b x + d y + ty.
struct Transform {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Transform identity() { return {}; }
  static Transform translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
  static Transform scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
  // Turns by `radians`, clockwise on screen for positive angles.
  static Transform rotation(double radians) {
    return {std::cos(radians), std::sin(radians), -std::sin(radians), std::cos(radians), 0, 0};
  }
  // This transform followed by `then`.
  Transform concat(const Transform& then) const {
    return {a * then.a + b * then.c, a * then.b + b * then.d, c * then.a + d * then.c,
            c * then.b + d * then.d, tx * then.a + ty * then.c + then.tx, tx * then.b + ty * then.d + then.ty};
  }
  bool isIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
  bool operator==(const Transform& o) const {
    return a == o.a && b == o.b && c == o.c && d == o.d && tx == o.tx && ty == o.ty;
  }
  // The turn and the scale along x it holds.
  double angle() const { return std::atan2(b, a); }
  double scaleX() const { return std::hypot(a, b); }
};

}  // namespace hostkit

#endif
