#ifndef HOSTKIT_UI_DRAWING_SPINNER_H
#define HOSTKIT_UI_DRAWING_SPINNER_H

#include "hostkit/ui/views/View.h"

namespace hostkit {

class Canvas;

// The busy wheel: twelve spokes fading behind the brightest one. Spinning,
// the brightest spoke steps around once a second on hostkit's clock and
// the kit is drawn again next frame.
void drawSpinner(Canvas& canvas, const Rect& box, const Color& color, bool spinning);

}  // namespace hostkit

#endif
