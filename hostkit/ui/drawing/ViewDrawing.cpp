/*
 * Draws a tree of views recursively, each parent before its subviews and those in list order, so
 * later ones cover earlier ones. drawHierarchy moves the canvas to the view's frame, applies
 * running transitions and the transform, then paints background, content and the subviews that
 * mayDrawWithin lets through. Saves and groups nest, so each has to be closed in reverse order on
 * every way out. A view in motion asks for a redraw each time it is drawn, which keeps its
 * animation going.
 */
#include <algorithm>

#include "hostkit/ui/Canvas.h"
#include "hostkit/ui/views/View.h"

namespace hostkit {
namespace {

bool overlaps(const Rect& a, const Rect& b) {
  // The comparisons are strict, so boxes that only share an edge do not overlap.
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace

bool View::applyTransitions(Canvas& canvas, double& alpha) const {
  bool running = false;
  for (const auto& shown : transitions_) {
    if (!shown.timing.isRunning()) continue;
    running = true;
    // At progress 0.25, content coming from the right in a view 320 wide still stands 0.75 * 320 =
    // 240 points off. Transitions running together add their shifts and multiply their fades.
    const double left = 1 - shown.timing.progress();
    const Transition& t = shown.transition;
    if (t.type == "fade") {
      alpha *= 1 - left;
      continue;
    }
    // Pushed and moved-in content comes from the side the subtype names.
    const double dx = t.subtype == "fromRight" ? frame_.width : t.subtype == "fromLeft" ? -frame_.width : 0;
    const double dy = t.subtype == "fromBottom" ? frame_.height : t.subtype == "fromTop" ? -frame_.height : 0;
    canvas.translate(dx * left, dy * left);
  }
  return running;
}

bool View::isMoving() const {
  return (frameMotion_ && frameMotion_->second.isRunning()) || (alphaMotion_ && alphaMotion_->second.isRunning()) ||
         (transformMotion_ && transformMotion_->second.isRunning());
}

void View::drawHierarchy(Canvas& canvas) const {
  if (hidden_) return;
  // Asked for before the alpha test below, so that a view fading in from zero is drawn again and
  // gets to appear.
  if (isMoving()) canvas.requestRedraw();
  double alpha = presentedAlpha();
  const Rect frame = presentedFrame();
  canvas.save();
  canvas.translate(frame.x, frame.y);
  if (applyTransitions(canvas, alpha)) canvas.requestRedraw();
  if (alpha <= 0) {
    canvas.restore();
    return;
  }
  const Transform transform = presentedTransform();
  if (!transform.isIdentity()) {
    // Turned and scaled about the centre.
    canvas.translate(frame.width / 2, frame.height / 2);
    canvas.concat(transform);
    canvas.translate(-frame.width / 2, -frame.height / 2);
  }
  // Grouped so that background, content and subviews fade as one picture instead of showing
  // through each other.
  const bool group = alpha < 1;
  if (group) canvas.beginGroup();
  const Rect own{0, 0, frame.width, frame.height};
  canvas.fillRect(own, background_, cornerRadius_);

  canvas.save();
  canvas.clip(own);
  // The bounds origin scrolls the content, and below it the subviews, but not the background,
  // which is already painted.
  canvas.translate(-boundsOrigin_.x, -boundsOrigin_.y);
  drawContent(canvas);
  canvas.restore();

  if (!subviews_.empty()) {
    canvas.save();
    // Content is always cut to the view's box, subviews only when clips_ is set, and then along
    // the rounded corners.
    if (clips_) canvas.clip(own, cornerRadius_);
    canvas.translate(-boundsOrigin_.x, -boundsOrigin_.y);
    // Rows scrolled out of a table (or anything cut away) are not drawn.
    const Rect visible = canvas.visibleBox();
    for (const auto& child : subviews_) {
      if (child->mayDrawWithin(visible)) child->drawHierarchy(canvas);
    }
    canvas.restore();
  }
  if (group) canvas.endGroup(alpha);
  canvas.restore();
}

bool View::mayDrawWithin(const Rect& area) const {
  if (hidden_) return false;
  const bool inTransition = std::any_of(transitions_.begin(), transitions_.end(),
                                        [](const ShownTransition& shown) { return shown.timing.isRunning(); });
  // Such a view may appear away from frame_, so comparing boxes cannot rule it out.
  if (isMoving() || inTransition || !transform_.isIdentity()) return true;
  if (overlaps(frame_, area)) return true;
  if (clips_) return false;
  // Subviews left unclipped may reach beyond the frame.
  const Rect inside{area.x - frame_.x + boundsOrigin_.x, area.y - frame_.y + boundsOrigin_.y, area.width, area.height};
  // The area is now in the subviews' coordinates, undoing the two shifts drawHierarchy makes: area
  // x 0, frame x 50 and bounds origin 10 give -40.
  return std::any_of(subviews_.begin(), subviews_.end(),
                     [&inside](const auto& child) { return child->mayDrawWithin(inside); });
}

}  // namespace hostkit
