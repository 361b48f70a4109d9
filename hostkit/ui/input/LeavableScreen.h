#ifndef HOSTKIT_UI_LEAVABLESCREEN_H
#define HOSTKIT_UI_LEAVABLESCREEN_H

namespace hostkit {

// A screen over the game that a person leaves with the desktop's Escape key
// as with its own cancel control (the microblog's sign-in page).
class LeavableScreen {
 public:
  virtual ~LeavableScreen() = default;
  // What the screen's cancel control does.
  virtual void leave() = 0;
};

// Escape with no field being edited and no alert shown: the top leavable
// screen that shows is left. The windows' own views are looked at from the
// front; a screen one view in front of it hides whole (another screen, a
// window over the screen) is not in sight, one that a banner's strip or a
// toast covers in part is. False when nothing was left (a field holds the
// keyboard, or no leavable screen shows).
bool leaveFrontScreen();

}  // namespace hostkit

#endif
