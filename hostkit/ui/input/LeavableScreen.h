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

// Escape with no field being edited: the screen in front, the topmost shown
// view of the frontmost window, is left when it is a leavable one and no
// alert is shown. False when nothing was left (a field holds the keyboard,
// or whatever is in front cannot be left).
bool leaveFrontScreen();

}  // namespace hostkit

#endif
