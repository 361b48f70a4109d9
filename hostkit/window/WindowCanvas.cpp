#include "hostkit/window/WindowCanvas.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "hostkit/window/WindowPixels.h"

namespace hostkit {
namespace {

// The window's X11 handles; false when it is not an X11 window.
bool x11Info(SDL_Window* window, SDL_SysWMinfo& info) {
  SDL_VERSION(&info.version);
  return SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
}

}  // namespace

std::unique_ptr<WindowCanvas> WindowCanvas::open(const std::string& title, int width, int height, std::string* error) {
  SDL_Window* window =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_SHOWN);
  if (!window) {
    if (error) *error = std::string("no window: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<WindowCanvas> canvas(new WindowCanvas(window));
  // Black until the first frame.
  if (SDL_Surface* surface = canvas->wordSurface()) {
    for (int y = 0; y < surface->h; ++y) {
      std::memset(static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch, 0,
                  static_cast<std::size_t>(surface->w) * 4);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  } else if (!canvas->useRenderer()) {
    if (error) *error = std::string("no window: ") + SDL_GetError();
    return nullptr;
  }
  canvas->present();
  return canvas;
}

WindowCanvas::~WindowCanvas() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
}

unsigned long WindowCanvas::x11Window() const {
  SDL_SysWMinfo info;
  return x11Info(window_, info) ? static_cast<unsigned long>(info.info.x11.window) : 0;
}

void* WindowCanvas::x11Display() const {
  SDL_SysWMinfo info;
  return x11Info(window_, info) ? info.info.x11.display : nullptr;
}

void WindowCanvas::resize(int width, int height) { SDL_SetWindowSize(window_, width, height); }

SDL_Surface* WindowCanvas::wordSurface() {
  if (renderer_) return nullptr;
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface || surface->format->format != SDL_PIXELFORMAT_RGB888) return nullptr;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return nullptr;
  return surface;
}

bool WindowCanvas::draw(const Frame& frame) {
  if (frame.empty()) return false;
  if (!renderer_) {
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSizeInPixels(window_, &windowWidth, &windowHeight);
    const int factor = wholeShrink(frame.width, frame.height, windowWidth, windowHeight);
    SDL_Surface* surface = factor > 0 ? wordSurface() : nullptr;
    if (surface && surface->w * factor == frame.width && surface->h * factor == frame.height) {
      shrinkToWindowWords(frame, factor, static_cast<std::uint32_t*>(surface->pixels), surface->pitch);
      if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
      return true;
    }
    if (surface && SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (!useRenderer()) return false;
  }
  return drawThroughRenderer(frame);
}

bool WindowCanvas::useRenderer() {
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_) SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  return renderer_ != nullptr;
}

bool WindowCanvas::drawThroughRenderer(const Frame& frame) {
  int windowWidth = 0, windowHeight = 0;
  SDL_GetRendererOutputSize(renderer_, &windowWidth, &windowHeight);
  // Shrunk here when the window is smaller by a whole number; any other
  // stretch is the renderer's.
  const int factor = std::max(1, wholeShrink(frame.width, frame.height, windowWidth, windowHeight));
  const int width = frame.width / factor, height = frame.height / factor;
  if (!texture_ || textureWidth_ != width || textureHeight_ != height) {
    if (texture_) SDL_DestroyTexture(texture_);
    // Opaque and in the window's usual format: the copy to the window is a
    // plain copy or stretch, with no blending and no picture in between.
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (texture_) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    textureWidth_ = texture_ ? width : 0;
    textureHeight_ = texture_ ? height : 0;
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (!texture_ || SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return false;
  shrinkToWindowWords(frame, factor, static_cast<std::uint32_t*>(pixels), pitch);
  SDL_UnlockTexture(texture_);
  return true;
}

void WindowCanvas::present() {
  if (!renderer_) {
    // Fails harmlessly while the framebuffer is out of date (just resized):
    // the next frame brings a new one.
    SDL_UpdateWindowSurface(window_);
    return;
  }
  // A captured frame is the whole screen, the GL view placed where it is
  // shown: it covers the window, which needs clearing only without one.
  if (texture_) {
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  } else {
    SDL_RenderClear(renderer_);
  }
  SDL_RenderPresent(renderer_);
}

}  // namespace hostkit
