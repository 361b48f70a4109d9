#ifndef HOSTKIT_UI_DRAWING_HAIRLINE_H
#define HOSTKIT_UI_DRAWING_HAIRLINE_H

namespace hostkit {

class Canvas;

// One device pixel in points: the width of the system's thin rules.
double hairline(Canvas& canvas);

}  // namespace hostkit

#endif
