#ifndef HOSTKIT_WINDOW_DESKTOPWINDOW_H
#define HOSTKIT_WINDOW_DESKTOPWINDOW_H

#include <memory>
#include <string>

#include "hostkit/foundation/Geometry.h"
#include "hostkit/gl/Frame.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace hostkit {

class WindowInput;

// The device's screen as a desktop window (SDL2: X11 or Wayland), in place of
// the phone's glass. It shows every frame the capture sink receives, so what
// is shown is what is captured, and plays the person's input into the same
// drivers the tests use (WindowInput). The window is the device class's screen
// in points times `scale` pixels, turned with the interface. The game's GL
// stays where it is: only this class knows SDL. One window per process; main
// thread only.
class DesktopWindow {
 public:
  // Null (and `error` set) when no window can be opened (no display, say).
  // Opened before the first GL context, so the game draws as it does headless.
  static std::unique_ptr<DesktopWindow> open(const std::string& title, double scale, std::string* error = nullptr);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  // Handles every event waiting: input, focus, close.
  void pumpEvents();
  // Serves the window and the main run loop on the real clock until the
  // application terminates.
  void run();

  // Test driver: the native window's id on its X server (0 elsewhere).
  unsigned long x11Window() const;

 private:
  DesktopWindow(SDL_Window* window, SDL_Renderer* renderer, double scale, bool plainFramebuffer);
  void show(const Frame& frame);
  void redraw();
  void followScreen();

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0;
  int textureHeight_ = 0;
  double scale_;
  bool plainFramebuffer_;
  Size shownScreen_;
  bool screenSaverInhibited_ = false;
  std::unique_ptr<WindowInput> input_;
};

}  // namespace hostkit

#endif
