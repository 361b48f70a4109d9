/*
 * Implements the larger affine operations on points, sizes and rectangles, plus rotation,
 * comparison and inversion. Each function returns a new value and leaves its arguments unchanged.
 */
#include "crane2d/cocoa/CCAffineTransform.h"

#include <algorithm>
#include <cmath>

namespace crane2d {

// Built from constants, so it is ready before any dynamic static initializer runs.
const CCAffineTransform CCAffineTransformIdentity = {1, 0, 0, 1, 0, 0};

CCPoint __CCPointApplyAffineTransform(const CCPoint& point, const CCAffineTransform& t) {
  double x = static_cast<double>(t.a) * point.x + static_cast<double>(t.c) * point.y + t.tx;
  double y = static_cast<double>(t.b) * point.x + static_cast<double>(t.d) * point.y + t.ty;
  return CCPoint(static_cast<float>(x), static_cast<float>(y));
}

CCSize __CCSizeApplyAffineTransform(const CCSize& size, const CCAffineTransform& t) {
  // A size has no position, so tx and ty are left out.
  double w = static_cast<double>(t.a) * size.width + static_cast<double>(t.c) * size.height;
  double h = static_cast<double>(t.b) * size.width + static_cast<double>(t.d) * size.height;
  return CCSize(static_cast<float>(w), static_cast<float>(h));
}

CCRect CCRectApplyAffineTransform(const CCRect& rect, const CCAffineTransform& t) {
  float left = CCRect::CCRectGetMinX(rect);
  float right = CCRect::CCRectGetMaxX(rect);
  float bottom = CCRect::CCRectGetMinY(rect);
  float top = CCRect::CCRectGetMaxY(rect);
  CCPoint corners[4] = {
      __CCPointApplyAffineTransform(CCPoint(left, bottom), t),
      __CCPointApplyAffineTransform(CCPoint(right, bottom), t),
      __CCPointApplyAffineTransform(CCPoint(left, top), t),
      __CCPointApplyAffineTransform(CCPoint(right, top), t),
  };
  // Rotation can turn any corner into an extreme, so all four are compared. A 2 by 1 rectangle at
  // the origin, turned by 90 degrees, spans x from -1 to 0 and y from 0 to 2.
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const CCPoint& p : corners) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return CCRect(minX, minY, maxX - minX, maxY - minY);
}

CCAffineTransform CCAffineTransformRotate(const CCAffineTransform& t, float angle) {
  float s = std::sin(angle);
  float k = std::cos(angle);
  // The rotation acts before t, so the translation is unchanged. Identity turned by 90 degrees
  // gives about {0, 1, -1, 0, 0, 0}, which sends (1, 0) to (0, 1).
  return {t.a * k + t.c * s, t.b * k + t.d * s, t.c * k - t.a * s, t.d * k - t.b * s, t.tx, t.ty};
}

bool CCAffineTransformEqualToTransform(const CCAffineTransform& t1, const CCAffineTransform& t2) {
  // Exact comparison: transforms that differ only by rounding count as different.
  return t1.a == t2.a && t1.b == t2.b && t1.c == t2.c && t1.d == t2.d && t1.tx == t2.tx &&
         t1.ty == t2.ty;
}

CCAffineTransform CCAffineTransformInvert(const CCAffineTransform& t) {
  // This holds the reciprocal of the determinant. For {2, 0, 0, 2, 10, 0} it is 0.25, giving a
  // scale of 0.5 and tx of -5, which takes x = 12 back to 1.
  float det = 1 / (t.a * t.d - t.b * t.c);
  return {det * t.d, -det * t.b, -det * t.c, det * t.a, det * (t.c * t.ty - t.d * t.tx),
          det * (t.b * t.tx - t.a * t.ty)};
}

}  // namespace crane2d
