/*
 * Draws a ring of round-ended strokes whose brightness falls off behind a leading one. The lead is
 * worked out from the clock at each drawing and no state is kept, so spinning wheels drawn at the
 * same moment turn in step.
 */
#include "hostkit/ui/drawing/Spinner.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "hostkit/app/Clock.h"
#include "hostkit/ui/Canvas.h"

namespace hostkit {
namespace {

constexpr int kSpokes = 12;

int leadingSpoke(bool spinning) {
  if (!spinning) return 0;
  const double turns = Clock::shared().uptime();
  // The fraction of the current second picks the spoke: an uptime of 3.5 gives 0.5 * 12 = 6.
  return static_cast<int>(std::floor((turns - std::floor(turns)) * kSpokes)) % kSpokes;
}

}  // namespace

void drawSpinner(Canvas& canvas, const Rect& box, const Color& color, bool spinning) {
  const double radius = std::min(box.width, box.height) / 2;
  if (radius <= 0) return;
  const int lead = leadingSpoke(spinning);
  cairo_t* cr = canvas.cairo();
  cairo_save(cr);
  cairo_translate(cr, box.x + box.width / 2, box.y + box.height / 2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, radius * 0.2);
  for (int spoke = 0; spoke < kSpokes; ++spoke) {
    // The spokes behind the leading one (clockwise) fade out.
    const int behind = (lead - spoke + kSpokes) % kSpokes;
    // With the lead at 0, spoke 11 is 1 behind and spoke 1 is 11 behind; that last one keeps 1 -
    // 0.8 * 11 / 11 = 0.2 of the colour's alpha.
    const double fade = 1 - 0.8 * behind / (kSpokes - 1);
    // The quarter turn taken off puts spoke 0 at the top.
    const double angle = 2 * M_PI * spoke / kSpokes - M_PI / 2;
    cairo_set_source_rgba(cr, color.red, color.green, color.blue, color.alpha * fade);
    cairo_move_to(cr, std::cos(angle) * radius * 0.5, std::sin(angle) * radius * 0.5);
    cairo_line_to(cr, std::cos(angle) * radius * 0.88, std::sin(angle) * radius * 0.88);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  if (spinning) canvas.requestRedraw();
}

}  // namespace hostkit
