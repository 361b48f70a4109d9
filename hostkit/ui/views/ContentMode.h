#ifndef HOSTKIT_UI_CONTENTMODE_H
#define HOSTKIT_UI_CONTENTMODE_H

namespace hostkit {

// How an image is placed in a rectangle.
enum class ContentMode {
  ScaleToFill,
  ScaleAspectFit,
  ScaleAspectFill,
  Center,
  Top,
  Bottom,
  Left,
  Right,
  TopLeft,
  TopRight,
  BottomLeft,
  BottomRight,
};

}  // namespace hostkit

#endif
