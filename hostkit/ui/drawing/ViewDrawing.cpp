#include <algorithm>

#include "hostkit/ui/Canvas.h"
#include "hostkit/ui/View.h"

namespace hostkit {

bool View::applyTransitions(Canvas& canvas, double& alpha) const {
  bool running = false;
  for (const auto& shown : transitions_) {
    if (!shown.timing.isRunning()) continue;
    running = true;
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

void View::drawHierarchy(Canvas& canvas) const {
  if (hidden_) return;
  const bool moving = (frameMotion_ && frameMotion_->second.isRunning()) ||
                      (alphaMotion_ && alphaMotion_->second.isRunning()) ||
                      (transformMotion_ && transformMotion_->second.isRunning());
  if (moving) canvas.requestRedraw();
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
  const bool group = alpha < 1;
  if (group) canvas.beginGroup();
  const Rect own{0, 0, frame.width, frame.height};
  canvas.fillRect(own, background_, cornerRadius_);

  canvas.save();
  canvas.clip(own);
  canvas.translate(-boundsOrigin_.x, -boundsOrigin_.y);
  drawContent(canvas);
  canvas.restore();

  if (!subviews_.empty()) {
    canvas.save();
    if (clips_) canvas.clip(own, cornerRadius_);
    canvas.translate(-boundsOrigin_.x, -boundsOrigin_.y);
    for (const auto& child : subviews_) child->drawHierarchy(canvas);
    canvas.restore();
  }
  if (group) canvas.endGroup(alpha);
  canvas.restore();
}

}  // namespace hostkit
