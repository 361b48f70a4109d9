/*
 * Draws a popover's frame behind its content: a rounded box 6 points larger on each side than the
 * first subview, and at most one triangle on its edge, aimed at the middle of the anchor. The
 * arrow's position along that edge is held away from the ends of the box, so it may point past an
 * anchor that lies beyond them.
 */
#include <cairo.h>

#include <algorithm>

#include "hostkit/ui/Canvas.h"
#include "hostkit/ui/containers/Popover.h"
#include "hostkit/ui/containers/PopoverLayer.h"

namespace hostkit {
namespace {

const Color kPopoverFrame{0.12, 0.13, 0.16, 0.95};
constexpr double kFrameWidth = 6;
constexpr double kArrowLength = 12;

// A triangle from its base's two ends to its tip.
void fillTriangle(Canvas& canvas, Point a, Point b, Point tip) {
  // The save and restore keep the colour from reaching later drawing; the path is not part of the
  // saved state, but cairo_fill clears it.
  cairo_t* cr = canvas.cairo();
  cairo_save(cr);
  cairo_set_source_rgba(cr, kPopoverFrame.red, kPopoverFrame.green, kPopoverFrame.blue, kPopoverFrame.alpha);
  cairo_move_to(cr, a.x, a.y);
  cairo_line_to(cr, b.x, b.y);
  cairo_line_to(cr, tip.x, tip.y);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_restore(cr);
}

// The value kept between the ends, or the middle of them when they cross.
double within(double value, double low, double high) {
  // The ends cross when the box is under 40 points: one 30 wide at x 0 has ends 20 and 10, and the
  // result is its middle, 15.
  return low > high ? (low + high) / 2 : std::max(low, std::min(value, high));
}

}  // namespace

void PopoverLayer::drawContent(Canvas& canvas) const {
  // The first subview is the panel to be framed, and front() must not be called on an empty list.
  if (subviews().empty()) return;
  const Rect panel = subviews().front()->presentedFrame();
  const Rect outer{panel.x - kFrameWidth, panel.y - kFrameWidth, panel.width + 2 * kFrameWidth,
                   panel.height + 2 * kFrameWidth};
  canvas.fillRect(outer, kPopoverFrame, 10);
  // The arrow stands on the side the panel was placed by, pointing at the anchor.
  const double across = within(anchor_.x + anchor_.width / 2, outer.x + 20, outer.x + outer.width - 20);
  // With half a base of 12 points, a margin of 20 leaves the base at least 8 points from the ends
  // of the side.
  const double down = within(anchor_.y + anchor_.height / 2, outer.y + 20, outer.y + outer.height - 20);
  // The first bit set wins, in the order up, down, left, right; with none set the box has no
  // arrow.
  if (arrow_ & kPopoverArrowUp) {
    fillTriangle(canvas, {across - kArrowLength, outer.y}, {across + kArrowLength, outer.y},
                 {across, outer.y - kArrowLength});
  } else if (arrow_ & kPopoverArrowDown) {
    const double foot = outer.y + outer.height;
    fillTriangle(canvas, {across - kArrowLength, foot}, {across + kArrowLength, foot}, {across, foot + kArrowLength});
  } else if (arrow_ & kPopoverArrowLeft) {
    fillTriangle(canvas, {outer.x, down - kArrowLength}, {outer.x, down + kArrowLength},
                 {outer.x - kArrowLength, down});
  } else if (arrow_ & kPopoverArrowRight) {
    const double side = outer.x + outer.width;
    fillTriangle(canvas, {side, down - kArrowLength}, {side, down + kArrowLength}, {side + kArrowLength, down});
  }
}

}  // namespace hostkit
