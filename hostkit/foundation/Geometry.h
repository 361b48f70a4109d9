#ifndef HOSTKIT_FOUNDATION_GEOMETRY_H
#define HOSTKIT_FOUNDATION_GEOMETRY_H

namespace hostkit {

// Platform geometry in points, origin top left.
struct Point {
  double x = 0;
  double y = 0;
};

struct Rect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
};

struct Size {
  double width = 0;
  double height = 0;
};

// Margins inside a rectangle.
struct EdgeInsets {
  double top = 0;
  double left = 0;
  double bottom = 0;
  double right = 0;
};

}  // namespace hostkit

#endif
