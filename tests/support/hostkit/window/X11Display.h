#ifndef TESTS_SUPPORT_HOSTKIT_WINDOW_X11DISPLAY_H
#define TESTS_SUPPORT_HOSTKIT_WINDOW_X11DISPLAY_H

#include <string>

#include "hostkit/foundation/Geometry.h"
#include "hostkit/gl/Frame.h"

namespace testsupport {

// A test's own connection to an X server, seeing windows as a window manager
// does: it finds them by title, reads their pixels back, moves the keyboard
// focus and asks them to close. A window gone by the time it is asked about
// answers nothing (0, an empty size or frame) instead of ending the test with
// Xlib's own answer to the error.
class X11Display {
 public:
  explicit X11Display(const std::string& name);
  ~X11Display();
  X11Display(const X11Display&) = delete;
  X11Display& operator=(const X11Display&) = delete;

  bool isOpen() const { return display_ != nullptr; }
  // A window with that title (top-level, or in its window manager's frame), or 0.
  unsigned long findWindow(const std::string& title) const;
  // Its size in pixels (0 by 0 when there is no such window).
  hostkit::Size size(unsigned long window) const;
  // The window's pixels as the server shows them (RGBA, rows top-down).
  hostkit::Frame read(unsigned long window) const;
  // The keyboard focus to the window, or away from every window.
  void focus(unsigned long window) const;
  void unfocus() const;
  // What a window manager's close button does (WM_DELETE_WINDOW).
  void requestClose(unsigned long window) const;
  // Destroys the window from this connection, as a misbehaving desktop tool may.
  void destroy(unsigned long window) const;
  // Ends the connection of the program owning the window (xkill).
  void disconnectOwner(unsigned long window) const;

 private:
  unsigned long findBelow(unsigned long window, const std::string& title) const;

  void* display_ = nullptr;  // Xlib's Display, kept out of this header
};

}  // namespace testsupport

#endif
