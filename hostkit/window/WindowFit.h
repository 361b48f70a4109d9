#ifndef HOSTKIT_WINDOW_WINDOWFIT_H
#define HOSTKIT_WINDOW_WINDOWFIT_H

#include "hostkit/foundation/Geometry.h"

namespace hostkit {

// Room the window manager's frame (title bar, borders) takes beside the
// window's own pixels, in pixels.
constexpr int kWindowFrameWidth = 16;
constexpr int kWindowFrameHeight = 48;
// No window is drawn smaller than this many pixels per point.
constexpr double kSmallestWindowScale = 0.25;

// The scale a window of `screen` points opens at: `wanted`, or the largest
// below it at which the window and its frame fit `usableWidth` by
// `usableHeight` pixels (0 by 0: no limit known). Never below the smallest.
double fittingScale(const Size& screen, double wanted, int usableWidth, int usableHeight);

}  // namespace hostkit

#endif
