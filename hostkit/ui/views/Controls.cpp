/*
 * Stores a button's look per state and finds what to show for a given one. Titles, images,
 * background images and title colours fall back on the Normal entry when a state has none;
 * background fills do not.
 */
#include "hostkit/ui/views/Controls.h"

namespace hostkit {
namespace {

// An empty string that was set counts as found: Highlighted mapped to "" yields "", not the Normal
// value.
std::string byState(const std::map<ControlState, std::string>& values, ControlState state) {
  auto it = values.find(state);
  if (it == values.end()) it = values.find(ControlState::Normal);
  return it == values.end() ? "" : it->second;
}

}  // namespace

void Button::setTitle(const std::string& title, ControlState state) {
  titles_[state] = title;
  setNeedsDisplay();
}

void Button::setImage(const std::string& image, ControlState state) {
  images_[state] = image;
  setNeedsDisplay();
}

void Button::setTitleColor(const Color& color, ControlState state) {
  titleColors_[state] = color;
  setNeedsDisplay();
}

void Button::setBackgroundFill(const Color& color, ControlState state) {
  fills_[state] = color;
  setNeedsDisplay();
}

void Button::setBackgroundImage(const std::string& image, ControlState state) {
  backgrounds_[state] = image;
  setNeedsDisplay();
}

void Button::setTitleFont(const Font& font) {
  titleFont_ = font;
  setNeedsDisplay();
}

void Button::setTitleEdgeInsets(const EdgeInsets& insets) {
  titleInsets_ = insets;
  setNeedsDisplay();
}

void Button::setImageEdgeInsets(const EdgeInsets& insets) {
  imageInsets_ = insets;
  setNeedsDisplay();
}

ControlState Button::shownState() const {
  // Tested first because disabling leaves the highlight flag as it was.
  if (!isEnabled()) return ControlState::Disabled;
  return isHighlighted() ? ControlState::Highlighted : ControlState::Normal;
}

std::string Button::title(ControlState state) const { return byState(titles_, state); }

std::string Button::image(ControlState state) const { return byState(images_, state); }

std::string Button::backgroundImage(ControlState state) const { return byState(backgrounds_, state); }

Color Button::titleColor(ControlState state) const {
  auto it = titleColors_.find(state);
  if (it == titleColors_.end()) it = titleColors_.find(ControlState::Normal);
  return it == titleColors_.end() ? Color{0, 0, 0, 1} : it->second;
}

// The pointer leads into fills_, so setting the same state's fill again changes the colour it
// points to.
const Color* Button::backgroundFill(ControlState state) const {
  auto it = fills_.find(state);
  return it == fills_.end() ? nullptr : &it->second;
}

void Button::addTarget(Action action) {
  // Checked before wrapping: the lambda below is never empty, so addAction would accept it and an
  // empty action would throw when tapped.
  if (!action) return;
  addAction(ControlEvent::TouchUpInside, [action = std::move(action)](Control& sender) {
    // The cast holds because sendActions passes the control that stores the handler, here this
    // button.
    action(static_cast<Button&>(sender));
  });
}

}  // namespace hostkit
