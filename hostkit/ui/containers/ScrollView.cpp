/*
 * Stores the content offset and mirrors it in the bounds origin, which shifts the subviews; finger
 * scrolling clamps first, then goes through the virtual setContentOffset, so subclasses see it.
 */
#include "hostkit/ui/containers/ScrollView.h"

#include <algorithm>

namespace hostkit {

void ScrollView::setContentOffset(const Point& offset, bool) {
  offset_ = offset;
  setBoundsOrigin(offset);
  setNeedsDisplay();
}

Point ScrollView::maximumOffset() const {
  // Content 1000 high in a 480 high view gives 520; shorter content gives 0.
  return Point{std::max(0.0, contentSize_.width - frame().width), std::max(0.0, contentSize_.height - frame().height)};
}

bool ScrollView::canScrollContent() const {
  const Point most = maximumOffset();
  return scrollEnabled_ && (most.x > 0 || most.y > 0);
}

void ScrollView::scrollBy(double dx, double dy) {
  if (!scrollEnabled_) return;
  const Point most = maximumOffset();
  setContentOffset(Point{std::clamp(offset_.x + dx, 0.0, most.x), std::clamp(offset_.y + dy, 0.0, most.y)});
}

}  // namespace hostkit
