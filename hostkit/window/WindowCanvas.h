#ifndef HOSTKIT_WINDOW_WINDOWCANVAS_H
#define HOSTKIT_WINDOW_WINDOWCANVAS_H

#include <memory>
#include <string>

#include "hostkit/gl/Frame.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace hostkit {

// The desktop window and its pixels, on the one thread that uses them (SDL's
// video must be started there). A frame that shrinks to the window by a whole
// number is written straight into the window's own framebuffer (shared memory
// on X11), the fewest copies; any other frame, or a framebuffer not kept as
// 0x00RRGGBB words, goes through SDL's software renderer, which stretches it
// evenly, and from then on every frame does.
class WindowCanvas {
 public:
  // Null (and `error` set) when the window cannot be made.
  static std::unique_ptr<WindowCanvas> open(const std::string& title, int width, int height, std::string* error);
  ~WindowCanvas();
  WindowCanvas(const WindowCanvas&) = delete;
  WindowCanvas& operator=(const WindowCanvas&) = delete;

  void resize(int width, int height);
  // Writes `frame` into the window's pixels; false when it could not. The
  // frame is not read after this returns.
  bool draw(const Frame& frame);
  // Puts the pixels written last on the screen (again, after an exposure).
  void present();

  // The native window's id on its X server (0 elsewhere).
  unsigned long x11Window() const;
  // Xlib's connection the window lives on (null elsewhere).
  void* x11Display() const;

 private:
  explicit WindowCanvas(SDL_Window* window) : window_(window) {}
  // The window's framebuffer when frames can be written into it as they are.
  SDL_Surface* wordSurface();
  bool drawThroughRenderer(const Frame& frame);
  bool useRenderer();

  SDL_Window* window_;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0;
  int textureHeight_ = 0;
};

}  // namespace hostkit

#endif
