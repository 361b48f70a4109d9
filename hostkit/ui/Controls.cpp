#include "hostkit/ui/Controls.h"

namespace hostkit {
namespace {

std::string byState(const std::map<ControlState, std::string>& values, ControlState state) {
  auto it = values.find(state);
  if (it == values.end()) it = values.find(ControlState::Normal);
  return it == values.end() ? "" : it->second;
}

}  // namespace

std::string Button::title(ControlState state) const { return byState(titles_, state); }

std::string Button::image(ControlState state) const { return byState(images_, state); }

void Button::tapped() {
  if (!enabled_) return;
  // An action may remove the button; keep it and its actions for the call.
  auto keep = shared_from_this();
  auto actions = actions_;
  for (auto& action : actions) action(*this);
}

}  // namespace hostkit
