/*
 * Computes rectangle edges, centres and tests from origin plus size, without normalising, so a
 * negative width puts the maximum left of the minimum. The containment and intersection tests go
 * through the edge functions and count the borders as inside.
 */
#include "crane2d/cocoa/CCGeometry.h"

namespace crane2d {

const CCPoint CCPointZero;
const CCSize CCSizeZero;
const CCRect CCRectZero;

bool CCPoint::CCPointEqualToPoint(const CCPoint& a, const CCPoint& b) {
  return a.x == b.x && a.y == b.y;
}

bool CCSize::CCSizeEqualToSize(const CCSize& a, const CCSize& b) {
  return a.width == b.width && a.height == b.height;
}

float CCRect::CCRectGetMinX(const CCRect& rect) { return rect.origin.x; }
float CCRect::CCRectGetMaxX(const CCRect& rect) { return rect.origin.x + rect.size.width; }
float CCRect::CCRectGetMidX(const CCRect& rect) {
  return static_cast<float>(rect.origin.x + rect.size.width / 2.0);
}
float CCRect::CCRectGetMinY(const CCRect& rect) { return rect.origin.y; }
float CCRect::CCRectGetMaxY(const CCRect& rect) { return rect.origin.y + rect.size.height; }
float CCRect::CCRectGetMidY(const CCRect& rect) {
  return static_cast<float>(rect.origin.y + rect.size.height / 2.0);
}

bool CCRect::CCRectEqualToRect(const CCRect& a, const CCRect& b) {
  return CCPoint::CCPointEqualToPoint(a.origin, b.origin) &&
         CCSize::CCSizeEqualToSize(a.size, b.size);
}

// Borders are included: a 10 by 10 rectangle at the origin contains (10, 10). A rectangle with a
// negative width or height contains no point.
bool CCRect::CCRectContainsPoint(const CCRect& rect, const CCPoint& point) {
  return point.x >= CCRectGetMinX(rect) && point.x <= CCRectGetMaxX(rect) &&
         point.y >= CCRectGetMinY(rect) && point.y <= CCRectGetMaxY(rect);
}

// Looks for a gap on either axis and negates the answer; spans 0 to 10 and 10 to 20 touch, so they
// intersect.
bool CCRect::CCRectIntersectsRect(const CCRect& a, const CCRect& b) {
  return !(CCRectGetMaxX(a) < CCRectGetMinX(b) || CCRectGetMaxX(b) < CCRectGetMinX(a) ||
           CCRectGetMaxY(a) < CCRectGetMinY(b) || CCRectGetMaxY(b) < CCRectGetMinY(a));
}

}  // namespace crane2d
