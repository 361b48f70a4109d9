/*
 * Finds what a button shows in a given state and turns its tap actions into control actions. The
 * string lookups share one path that falls back to the Normal entry and then to an empty string,
 * while title colours end at opaque black.
 */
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

std::string Button::backgroundImage(ControlState state) const { return byState(backgrounds_, state); }

Color Button::titleColor(ControlState state) const {
  auto it = titleColors_.find(state);
  if (it == titleColors_.end()) it = titleColors_.find(ControlState::Normal);
  return it == titleColors_.end() ? Color{0, 0, 0, 1} : it->second;
}

// Unlike the title colour, a missing fill does not fall back to Normal: null tells the caller that
// this very state has none.
const Color* Button::backgroundFill(ControlState state) const {
  auto it = fills_.find(state);
  return it == fills_.end() ? nullptr : &it->second;
}

void Button::addTarget(Action action) {
  if (!action) return;
  // The cast holds because the handler is registered on this button and sendActions passes the
  // control it was registered on.
  addAction(ControlEvent::TouchUpInside, [action = std::move(action)](Control& sender) {
    action(static_cast<Button&>(sender));
  });
}

}  // namespace hostkit
