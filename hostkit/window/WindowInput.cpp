#include "hostkit/window/WindowInput.h"

#include <algorithm>
#include <vector>

#include "hostkit/app/Application.h"
#include "hostkit/app/LifeCycle.h"
#include "hostkit/device/MotionManager.h"
#include "hostkit/ui/input/LeavableScreen.h"
#include "hostkit/ui/input/RotateDriver.h"
#include "hostkit/ui/input/TouchRouter.h"
#include "hostkit/ui/text/Pasteboard.h"

namespace hostkit {
namespace {

// A sideways jolt well past what counts as a shake.
constexpr double kShakeX = 2.0;
constexpr double kShakeY = 0.0;
constexpr double kShakeZ = -1.0;

// The turn after `from`, clockwise as a person turns a device in the hand.
InterfaceOrientation nextOrientation(InterfaceOrientation from) {
  switch (from) {
    case InterfaceOrientation::Portrait: return InterfaceOrientation::LandscapeRight;
    case InterfaceOrientation::LandscapeRight: return InterfaceOrientation::PortraitUpsideDown;
    case InterfaceOrientation::PortraitUpsideDown: return InterfaceOrientation::LandscapeLeft;
    case InterfaceOrientation::LandscapeLeft: break;
  }
  return InterfaceOrientation::Portrait;
}

}  // namespace

WindowInput::WindowInput() : touches_(TouchRouter::shared()) {}

void WindowInput::setScreen(const Size& points, double scale) {
  screen_ = points;
  scale_ = scale > 0 ? scale : 1;
}

Point WindowInput::toScreen(double windowX, double windowY) const {
  // A finger never leaves the glass: a dragged mouse stays on its edge.
  return Point{std::clamp(windowX / scale_, 0.0, screen_.width), std::clamp(windowY / scale_, 0.0, screen_.height)};
}

void WindowInput::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION: handleMouse(event); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: handleFinger(event.tfinger); break;
    case SDL_MOUSEWHEEL: handleWheel(event.wheel); break;
    case SDL_KEYDOWN: handleKey(event.key); break;
    case SDL_TEXTINPUT: KeyboardDriver::type(event.text.text); break;
    case SDL_TEXTEDITING: KeyboardDriver::compose(event.edit.text); break;
    case SDL_WINDOWEVENT: handleWindow(event.window); break;
    case SDL_QUIT: LifeCycle::shared().terminate(); break;
    default: break;
  }
}

void WindowInput::handleMouse(const SDL_Event& event) {
  if (event.type == SDL_MOUSEMOTION) {
    // Touch screens also move the pointer: their fingers come on their own.
    if (event.motion.which == SDL_TOUCH_MOUSEID) return;
    const Point at = toScreen(event.motion.x, event.motion.y);
    pointer_ = at;
    if (!mouseDown_) return;
    touches_.moved({{kMouseFinger, at.x, at.y}});
    return;
  }
  const SDL_MouseButtonEvent& button = event.button;
  if (button.button != SDL_BUTTON_LEFT || button.which == SDL_TOUCH_MOUSEID) return;
  const Point at = toScreen(button.x, button.y);
  pointer_ = at;
  if (event.type == SDL_MOUSEBUTTONDOWN && !mouseDown_) {
    mouseDown_ = true;
    touches_.began({{kMouseFinger, at.x, at.y}});
  } else if (event.type == SDL_MOUSEBUTTONUP && mouseDown_) {
    mouseDown_ = false;
    touches_.ended({{kMouseFinger, at.x, at.y}});
  }
}

void WindowInput::handleFinger(const SDL_TouchFingerEvent& event) {
  // Finger positions come as fractions of the window.
  const Point at = toScreen(event.x * screen_.width * scale_, event.y * screen_.height * scale_);
  auto known = fingers_.find(event.fingerId);
  if (event.type == SDL_FINGERDOWN) {
    if (known != fingers_.end()) return;
    // The lowest number no finger holds, as the device numbers them.
    int id = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& entry) { return entry.second == id; })) {
      ++id;
    }
    fingers_[event.fingerId] = id;
    touches_.began({{id, at.x, at.y}});
    return;
  }
  if (known == fingers_.end()) return;
  const int id = known->second;
  if (event.type == SDL_FINGERMOTION) {
    touches_.moved({{id, at.x, at.y}});
  } else {
    fingers_.erase(known);
    touches_.ended({{id, at.x, at.y}});
  }
}

void WindowInput::handleWheel(const SDL_MouseWheelEvent& event) {
  if (event.which == SDL_TOUCH_MOUSEID) return;
  // Wheel up shows what is above: the content moves down. SDL's y counts
  // whole notches (a fine wheel's fractions gathered); the kit decides how
  // far a notch goes.
  const int flip = event.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
  TouchRouter::shared().scrollWheel(pointer_, flip * event.x, -flip * event.y);
}

void WindowInput::paste() {
  // What the desktop copied last is what is pasted; the kit's own copy when it holds nothing.
  if (readClipboard_) {
    const std::string desktop = readClipboard_();
    Pasteboard& pasteboard = Pasteboard::generalPasteboard();
    if (!desktop.empty() && pasteboard.string() != desktop) pasteboard.takeFromDesktop(desktop);
  }
  KeyboardDriver::press(EditingKey::Paste);
}

void WindowInput::handleKey(const SDL_KeyboardEvent& event) {
  const bool control = (event.keysym.mod & KMOD_CTRL) != 0;
  const bool shift = (event.keysym.mod & KMOD_SHIFT) != 0;
  switch (event.keysym.sym) {
    case SDLK_BACKSPACE: KeyboardDriver::backspace(); break;
    case SDLK_DELETE: KeyboardDriver::press(EditingKey::Delete); break;
    case SDLK_LEFT: KeyboardDriver::press(EditingKey::Left); break;
    case SDLK_RIGHT: KeyboardDriver::press(EditingKey::Right); break;
    case SDLK_HOME: KeyboardDriver::press(EditingKey::Home); break;
    case SDLK_END: KeyboardDriver::press(EditingKey::End); break;
    case SDLK_TAB: KeyboardDriver::press(shift ? EditingKey::BackTab : EditingKey::Tab); break;
    case SDLK_ESCAPE:
      // A field being edited only stops being edited; with none, the screen in front may be left.
      if (!KeyboardDriver::press(EditingKey::Escape)) leaveFrontScreen();
      break;
    case SDLK_c:
      if (control) KeyboardDriver::press(EditingKey::Copy);  // the pasteboard hands it to the desktop
      break;
    case SDLK_v:
      if (control) paste();
      break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: KeyboardDriver::type("\n"); break;
    case kShakeKey:
      if (!event.repeat) shake();
      break;
    case kTurnKey:
      if (!event.repeat) turn();
      break;
    default: break;
  }
}

void WindowInput::handleWindow(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED: enterBackground(); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED: LifeCycle::shared().enterForeground(); break;
    case SDL_WINDOWEVENT_CLOSE: LifeCycle::shared().terminate(); break;
    default: break;
  }
}

void WindowInput::enterBackground() {
  // Fingers on the glass are cancelled when the application stops being active.
  std::vector<Finger> down;
  if (mouseDown_) down.push_back({kMouseFinger, 0, 0});
  for (const auto& entry : fingers_) down.push_back({entry.second, 0, 0});
  for (Finger& finger : down) {
    if (Touch* touch = touches_.touch(finger.id)) {
      finger.x = touch->location().x;
      finger.y = touch->location().y;
    }
  }
  mouseDown_ = false;
  fingers_.clear();
  if (!down.empty()) touches_.cancelled(down);
  LifeCycle::shared().enterBackground();
}

void WindowInput::shake() { MotionDriver::send(kShakeX, kShakeY, kShakeZ); }

void WindowInput::turn() { RotateDriver::rotate(nextOrientation(Application::shared().statusBarOrientation())); }

}  // namespace hostkit
