#ifndef HOSTKIT_WINDOW_DESKTOPWINDOW_H
#define HOSTKIT_WINDOW_DESKTOPWINDOW_H

#include <memory>
#include <string>

#include "hostkit/foundation/Geometry.h"
#include "hostkit/gl/Frame.h"

namespace hostkit {

class WindowInput;
class WindowPresenter;

// The device's screen as a desktop window (SDL2: X11 or Wayland), in place of
// the phone's glass. It shows every frame the capture sink receives, so what
// is shown is what is captured, and plays the person's input into the same
// drivers the tests use (WindowInput). The window is the device class's screen
// in points times the scale pixels, turned with the interface: the scale asked
// for, or the largest that fits the desktop's usable area. The game's GL
// stays where it is: only hostkit/window knows SDL. The frames are shown by a
// thread of the window's own (WindowPresenter); the main loop hands them over.
// One window per process; main thread only.
class DesktopWindow {
 public:
  // Null (and `error` set) when no window can be opened (no display, say).
  // Opened before the first GL context, so the game draws as it does headless.
  static std::unique_ptr<DesktopWindow> open(const std::string& title, double scale, std::string* error = nullptr);
  // Shows the last frame handed over, then closes the window.
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  // Window pixels per screen point: the scale asked for unless it did not fit.
  double scale() const { return scale_; }

  // Why the window was lost from outside (destroyed, its X server gone), which
  // ends the game; empty while it is there.
  std::string lostReason() const;

  // Handles every event waiting: input, focus, close; a lost window ends the game.
  void pumpEvents();
  // Serves the window and the main run loop on the real clock until the
  // application terminates.
  void run();

  // Test driver: returns once the window shows the last frame handed over.
  void waitUntilShown();
  // Test driver: the native window's id on its X server (0 elsewhere).
  unsigned long x11Window() const;

 private:
  DesktopWindow(std::unique_ptr<WindowPresenter> presenter, double scale, const Size& screen);
  void show(const Frame& frame);
  void followScreen();

  std::unique_ptr<WindowPresenter> presenter_;
  double scale_;
  // The screen in points the window is sized for, and the one the input maps to.
  Size windowSize_;
  Size shownScreen_;
  std::unique_ptr<WindowInput> input_;
};

}  // namespace hostkit

#endif
