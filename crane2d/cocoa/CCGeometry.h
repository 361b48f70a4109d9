/*
 * Declares plain value types for points, sizes and rectangles, with static helpers that take them
 * by reference and keep no state. A rectangle is stored as origin plus size, and its edges are
 * computed on request. The shared zero constants equal default-constructed values and are also
 * what the text parsers return for text they can't read.
 */
#ifndef CRANE2D_COCOA_CCGEOMETRY_H
#define CRANE2D_COCOA_CCGEOMETRY_H

namespace crane2d {

class CCPoint {
 public:
  float x = 0;
  float y = 0;

  CCPoint() = default;
  CCPoint(float px, float py) : x(px), y(py) {}

  // Compares with ==, without tolerance, so values reached by different arithmetic may count as
  // unequal.
  static bool CCPointEqualToPoint(const CCPoint& a, const CCPoint& b);
};

class CCSize {
 public:
  float width = 0;
  float height = 0;

  CCSize() = default;
  CCSize(float w, float h) : width(w), height(h) {}

  static bool CCSizeEqualToSize(const CCSize& a, const CCSize& b);
};

// Sizes may be negative; nothing normalises them.
class CCRect {
 public:
  CCPoint origin;
  CCSize size;

  CCRect() = default;
  CCRect(float x, float y, float width, float height) : origin(x, y), size(width, height) {}

  static float CCRectGetMinX(const CCRect& rect);
  static float CCRectGetMaxX(const CCRect& rect);
  static float CCRectGetMidX(const CCRect& rect);
  static float CCRectGetMinY(const CCRect& rect);
  static float CCRectGetMaxY(const CCRect& rect);
  static float CCRectGetMidY(const CCRect& rect);
  static bool CCRectEqualToRect(const CCRect& a, const CCRect& b);
  static bool CCRectContainsPoint(const CCRect& rect, const CCPoint& point);
  static bool CCRectIntersectsRect(const CCRect& a, const CCRect& b);
};

inline CCPoint CCPointMake(float x, float y) { return CCPoint(x, y); }
inline CCSize CCSizeMake(float width, float height) { return CCSize(width, height); }
inline CCRect CCRectMake(float x, float y, float width, float height) {
  return CCRect(x, y, width, height);
}

extern const CCPoint CCPointZero;
extern const CCSize CCSizeZero;
extern const CCRect CCRectZero;

// Brace text forms of property-list files: {x,y}, {w,h} and {{x,y},{w,h}}.
// Malformed text gives the zero value.
CCPoint CCPointFromString(const char* text);
CCSize CCSizeFromString(const char* text);
// {{1,2},{3,4}} gives origin (1, 2) and size 3 by 4; null text gives CCRectZero.
CCRect CCRectFromString(const char* text);

}  // namespace crane2d

#endif
