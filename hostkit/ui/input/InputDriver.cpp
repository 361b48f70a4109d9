#include "hostkit/ui/input/InputDriver.h"

namespace hostkit {
namespace {

TextInput* textTarget() { return dynamic_cast<TextInput*>(Responder::firstResponder()); }

}  // namespace

Responder::Touches TouchDriver::update(const std::vector<Finger>& fingers, TouchPhase phase) {
  Responder::Touches touches;
  for (const Finger& finger : fingers) {
    std::unique_ptr<Touch>& touch = down_[finger.id];
    if (!touch) {
      // A finger the platform never saw start still arrives as a touch.
      touch = std::make_unique<Touch>(Point{finger.x, finger.y});
    }
    touch->moveTo({finger.x, finger.y}, phase);
    touches.push_back(touch.get());
  }
  return touches;
}

void TouchDriver::lift(const std::vector<Finger>& fingers) {
  for (const Finger& finger : fingers) down_.erase(finger.id);
}

void TouchDriver::began(const std::vector<Finger>& fingers) {
  Responder::Touches touches;
  for (const Finger& finger : fingers) {
    std::unique_ptr<Touch>& touch = down_[finger.id];
    touch = std::make_unique<Touch>(Point{finger.x, finger.y});
    touches.push_back(touch.get());
  }
  target_.touchesBegan(touches);
}

void TouchDriver::moved(const std::vector<Finger>& fingers) {
  target_.touchesMoved(update(fingers, TouchPhase::Moved));
}

void TouchDriver::ended(const std::vector<Finger>& fingers) {
  target_.touchesEnded(update(fingers, TouchPhase::Ended));
  lift(fingers);
}

void TouchDriver::cancelled(const std::vector<Finger>& fingers) {
  target_.touchesCancelled(update(fingers, TouchPhase::Cancelled));
  lift(fingers);
}

Touch* TouchDriver::touch(int finger) const {
  auto it = down_.find(finger);
  return it == down_.end() ? nullptr : it->second.get();
}

bool KeyboardDriver::type(const std::string& utf8) {
  TextInput* input = textTarget();
  if (!input) return false;
  input->insertText(utf8);
  return true;
}

bool KeyboardDriver::backspace() {
  TextInput* input = textTarget();
  if (!input) return false;
  input->deleteBackward();
  return true;
}

bool KeyboardDriver::compose(const std::string& utf8) {
  TextInput* input = textTarget();
  if (!input) return false;
  input->setMarkedText(utf8);
  return true;
}

bool KeyboardDriver::commitComposition() {
  TextInput* input = textTarget();
  if (!input) return false;
  input->unmarkText();
  return true;
}

}  // namespace hostkit
