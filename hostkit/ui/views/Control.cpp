/*
 * Turns touches on a view into a pressed look and into calls of registered handlers. A lift inside
 * the bounds goes through View::touchesEnded to tapped(), which sends an event to the handlers
 * added for it.
 */
#include "hostkit/ui/views/Control.h"

namespace hostkit {

namespace {

// The far edges are outside, as in View::touchesEnded: on a control 100 wide, x 99 counts and x
// 100 does not, so highlight and tap agree.
bool anyInside(const Responder::Touches& touches, const Rect& bounds) {
  for (const Touch* touch : touches) {
    const Point at = touch->location();
    if (at.x >= 0 && at.y >= 0 && at.x < bounds.width && at.y < bounds.height) return true;
  }
  return false;
}

}  // namespace

void Control::setEnabled(bool enabled) {
  enabled_ = enabled;
  setNeedsDisplay();
}

void Control::setHighlighted(bool highlighted) {
  if (highlighted_ == highlighted) return;
  highlighted_ = highlighted;
  setNeedsDisplay();
}

void Control::touchesBegan(const Touches& touches) {
  View::touchesBegan(touches);
  setHighlighted(enabled_ && anyInside(touches, bounds()));
}

void Control::touchesMoved(const Touches& touches) {
  View::touchesMoved(touches);
  setHighlighted(enabled_ && anyInside(touches, bounds()));
}

void Control::touchesEnded(const Touches& touches) {
  // Unhighlighted first: the tap's action may show another screen.
  setHighlighted(false);
  View::touchesEnded(touches);
}

void Control::touchesCancelled(const Touches& touches) {
  setHighlighted(false);
  View::touchesCancelled(touches);
}

void Control::addAction(ControlEvent event, Handler handler) {
  if (handler) actions_.emplace_back(event, std::move(handler));
}

size_t Control::actionCount(ControlEvent event) const {
  size_t count = 0;
  for (const auto& entry : actions_) count += entry.first == event;
  return count;
}

// The control must be owned by a shared_ptr, or shared_from_this() throws. Handlers added or
// removed while the loop runs count from the next send.
void Control::sendActions(ControlEvent event) {
  if (!enabled_) return;
  // An action may remove the control or add actions; keep both for the call.
  auto keep = shared_from_this();
  auto actions = actions_;
  for (auto& entry : actions)
    if (entry.first == event) entry.second(*this);
}

void Switch::setOn(bool on) {
  on_ = on;
  setNeedsDisplay();
}

void Switch::setOnTintColor(const Color& color) {
  onTint_ = color;
  setNeedsDisplay();
}

void Switch::tapped() {
  if (!isEnabled()) return;
  // Flipped before sending, so a handler that reads isOn() gets the new value.
  setOn(!on_);
  sendActions(ControlEvent::ValueChanged);
}

}  // namespace hostkit
