#ifndef HOSTKIT_WINDOW_WINDOWINPUT_H
#define HOSTKIT_WINDOW_WINDOWINPUT_H

#include <SDL2/SDL_events.h>

#include <map>

#include "hostkit/foundation/Geometry.h"
#include "hostkit/ui/input/InputDriver.h"

namespace hostkit {

// What a person at a desktop window does, as a phone's person would do it:
// the left mouse button and each finger on a touch screen are fingers on the
// screen (given to the kit's touch router, as the platform does); typed and
// composed text, Backspace and Return go to whatever holds the keyboard; F1
// shakes the device and F2 turns it; losing focus or being minimised sends the
// application to the background, regaining it brings it back, closing the
// window terminates it. Main thread only.
class WindowInput {
 public:
  static constexpr SDL_Keycode kShakeKey = SDLK_F1;
  static constexpr SDL_Keycode kTurnKey = SDLK_F2;
  // The finger number the mouse plays; touch-screen fingers count from 0.
  static constexpr int kMouseFinger = 1000;

  WindowInput();

  // The screen the window shows, in points, and window pixels per point.
  void setScreen(const Size& points, double scale);

  void handle(const SDL_Event& event);

 private:
  Point toScreen(double windowX, double windowY) const;
  void handleMouse(const SDL_Event& event);
  void handleFinger(const SDL_TouchFingerEvent& event);
  void handleKey(const SDL_KeyboardEvent& event);
  void handleWindow(const SDL_WindowEvent& event);
  void enterBackground();
  void shake();
  void turn();

  TouchDriver touches_;
  Size screen_{320, 480};
  double scale_ = 1;
  bool mouseDown_ = false;
  std::map<SDL_FingerID, int> fingers_;
};

}  // namespace hostkit

#endif
