/*
 * Keeps whether the one shared keyboard is up and tells observers when that changes. show() and
 * hide() return early when there is nothing to change; otherwise they flip visible_ first, so
 * observers already read the new state, then post both events back to back without waiting out the
 * duration. Frames are worked out afresh from the device on each call.
 */
#include "hostkit/ui/input/Keyboard.h"

#include "hostkit/device/Device.h"

namespace hostkit {
namespace {

constexpr double kPhoneKeyboardHeight = 216;
constexpr double kPadKeyboardHeight = 264;

}  // namespace

Keyboard& Keyboard::shared() {
  static Keyboard keyboard;
  return keyboard;
}

int Keyboard::addObserver(Observer observer) {
  const int id = nextId_++;
  observers_[id] = std::move(observer);
  return id;
}

void Keyboard::removeObserver(int id) { observers_.erase(id); }

Rect Keyboard::shownFrame() const {
  const Device& device = Device::shared();
  const double height = device.isPad() ? kPadKeyboardHeight : kPhoneKeyboardHeight;
  const DeviceFacts& facts = device.facts();
  return {0, facts.screenHeight - height, facts.screenWidth, height};
}

void Keyboard::setOnScreen(bool onScreen) {
  if (!onScreen) hide();
  onScreen_ = onScreen;
}

void Keyboard::show() {
  if (visible_ || !onScreen_) return;
  visible_ = true;
  Rect shown = shownFrame();
  Rect below = shown;
  // Same frame, moved just under the screen: with a phone screen 480 high, y goes from 264 to 480.
  below.y = Device::shared().facts().screenHeight;
  post(KeyboardEvent::WillShow, below, shown);
  post(KeyboardEvent::DidShow, below, shown);
}

void Keyboard::hide() {
  if (!visible_) return;
  visible_ = false;
  Rect shown = shownFrame();
  Rect below = shown;
  below.y = Device::shared().facts().screenHeight;
  post(KeyboardEvent::WillHide, shown, below);
  post(KeyboardEvent::DidHide, shown, below);
}

void Keyboard::post(KeyboardEvent event, const Rect& begin, const Rect& end) {
  const KeyboardNotification notification{event, begin, end, kAnimationDuration};
  std::map<int, Observer> observers = observers_;  // observers may unregister
  for (auto& entry : observers) {
    // Skips an observer that an earlier one removed during this post; one added meanwhile waits
    // for the next post.
    if (observers_.count(entry.first)) entry.second(notification);
  }
}

}  // namespace hostkit
