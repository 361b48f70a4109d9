/*
 * Finds the thickness of one device pixel by measuring a one-point vertical step in device space.
 */
#include "hostkit/ui/drawing/Hairline.h"

#include <cairo.h>

#include <cmath>

#include "hostkit/ui/Canvas.h"

namespace hostkit {

double hairline(Canvas& canvas) {
  double dx = 0;
  double dy = 1;
  cairo_user_to_device_distance(canvas.cairo(), &dx, &dy);
  const double pixels = std::hypot(dx, dy);
  // A scale of 2 gives 0.5; a scale of 1 or less gives 1.
  return pixels > 1 ? 1 / pixels : 1;
}

}  // namespace hostkit
