#include "hostkit/ui/Control.h"

namespace hostkit {

void Control::addAction(ControlEvent event, Handler handler) {
  if (handler) actions_.emplace_back(event, std::move(handler));
}

size_t Control::actionCount(ControlEvent event) const {
  size_t count = 0;
  for (const auto& entry : actions_) count += entry.first == event;
  return count;
}

void Control::sendActions(ControlEvent event) {
  if (!enabled_) return;
  // An action may remove the control or add actions; keep both for the call.
  auto keep = shared_from_this();
  auto actions = actions_;
  for (auto& entry : actions)
    if (entry.first == event) entry.second(*this);
}

void Switch::tapped() {
  if (!isEnabled()) return;
  on_ = !on_;
  sendActions(ControlEvent::ValueChanged);
}

}  // namespace hostkit
