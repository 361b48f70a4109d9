/*
 * Turns a layer's size in points and its scale into whole pixels.
 */
#include "hostkit/gl/GLDrawable.h"

#include <cmath>

namespace hostkit {

const char* const kColorFormatRGBA8 = "EAGLColorFormatRGBA8";
const char* const kColorFormatRGB565 = "EAGLColorFormat565";

void GLDrawable::setBounds(double widthPoints, double heightPoints) {
  width_ = widthPoints > 0 ? widthPoints : 0;
  height_ = heightPoints > 0 ? heightPoints : 0;
}

// Rounds to the nearest pixel: 100.25 points at scale 2 give 200.5, so 201.
int GLDrawable::pixelWidth() const { return static_cast<int>(std::lround(width_ * contentsScale_)); }

int GLDrawable::pixelHeight() const { return static_cast<int>(std::lround(height_ * contentsScale_)); }

}  // namespace hostkit
