/*
 * Keeps a spinner's visibility in step with whether it is animating: starting shows it, and
 * stopping hides it while hidesWhenStopped_ holds. It begins stopped, hidden and closed to
 * touches.
 */
#include "hostkit/ui/views/ActivityIndicator.h"

namespace hostkit {

namespace {

double sideOf(ActivityIndicatorStyle style) { return style == ActivityIndicatorStyle::WhiteLarge ? 37 : 20; }

}  // namespace

ActivityIndicator::ActivityIndicator(ActivityIndicatorStyle style)
    : View(Rect{0, 0, sideOf(style), sideOf(style)}), style_(style) {
  setHidden(true);
  setUserInteractionEnabled(false);
}

void ActivityIndicator::setStyle(ActivityIndicatorStyle style) {
  style_ = style;
  setNeedsDisplay();
  const Rect old = frame();
  const double side = sideOf(style);
  // Half the size difference moves the origin, which holds the centre: a 20 point spinner at x 10
  // becomes 37 wide at x 1.5, both centred on 20.
  setFrame(Rect{old.x + (old.width - side) / 2, old.y + (old.height - side) / 2, side, side});
}

void ActivityIndicator::setHidesWhenStopped(bool hides) {
  hidesWhenStopped_ = hides;
  if (!animating_) setHidden(hides);
}

void ActivityIndicator::startAnimating() {
  if (!animating_) ++starts_;
  animating_ = true;
  setHidden(false);
  setNeedsDisplay();
}

void ActivityIndicator::stopAnimating() {
  animating_ = false;
  if (hidesWhenStopped_) setHidden(true);
  setNeedsDisplay();
}

}  // namespace hostkit
