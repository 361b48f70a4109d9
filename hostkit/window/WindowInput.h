#ifndef HOSTKIT_WINDOW_WINDOWINPUT_H
#define HOSTKIT_WINDOW_WINDOWINPUT_H

#include <SDL2/SDL_events.h>

#include <functional>
#include <map>
#include <string>

#include "hostkit/foundation/Geometry.h"
#include "hostkit/ui/input/InputDriver.h"

namespace hostkit {

// What a person at a desktop window does, as a phone's person would do it:
// the left mouse button and each finger on a touch screen are fingers on the
// screen (given to the kit's touch router, as the platform does); typed and
// composed text, Backspace and Return go to whatever holds the keyboard; the
// desktop's editing keys (arrows, Home, End, Delete, Tab, Shift+Tab, Escape,
// Ctrl+C, Ctrl+V) edit the kit's text fields, Ctrl+V pasting what the
// desktop's clipboard holds; Escape with no field being edited leaves the
// screen in front where it can be left (leaveFrontScreen); the wheel
// scrolls what is under the pointer; F1 shakes the device and F2 turns it;
// losing focus or being minimised sends the application to the background,
// regaining it brings it back, closing the window terminates it. Main
// thread only.
class WindowInput {
 public:
  static constexpr SDL_Keycode kShakeKey = SDLK_F1;
  static constexpr SDL_Keycode kTurnKey = SDLK_F2;
  // The finger number the mouse plays; touch-screen fingers count from 0.
  static constexpr int kMouseFinger = 1000;
  // The desktop's clipboard's text ("" when none).
  using ClipboardReader = std::function<std::string()>;

  WindowInput();

  // The screen the window shows, in points, and window pixels per point.
  void setScreen(const Size& points, double scale);
  // Without one, pasting takes the kit's pasteboard alone.
  void setClipboardReader(ClipboardReader read) { readClipboard_ = std::move(read); }

  void handle(const SDL_Event& event);

 private:
  Point toScreen(double windowX, double windowY) const;
  void handleMouse(const SDL_Event& event);
  void handleFinger(const SDL_TouchFingerEvent& event);
  void handleKey(const SDL_KeyboardEvent& event);
  void handleWheel(const SDL_MouseWheelEvent& event);
  void paste();
  void handleWindow(const SDL_WindowEvent& event);
  void enterBackground();
  void shake();
  void turn();

  TouchDriver touches_;
  Size screen_{320, 480};
  double scale_ = 1;
  bool mouseDown_ = false;
  Point pointer_;  // where the mouse is, in screen points
  ClipboardReader readClipboard_;
  std::map<SDL_FingerID, int> fingers_;
};

}  // namespace hostkit

#endif
