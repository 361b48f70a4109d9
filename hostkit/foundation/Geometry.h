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

}  // namespace hostkit

#endif
