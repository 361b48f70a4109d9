#include "hostkit/window/DesktopWindow.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "hostkit/app/Application.h"
#include "hostkit/app/LifeCycle.h"
#include "hostkit/app/RunLoop.h"
#include "hostkit/device/Device.h"
#include "hostkit/gl/CaptureSink.h"
#include "hostkit/gl/GLContext.h"
#include "hostkit/window/WindowInput.h"
#include "hostkit/window/WindowPixels.h"

namespace hostkit {
namespace {

// Longest wait for work between looks at the window's events: input is
// never later than this.
constexpr double kEventWait = 1.0 / 240;

bool g_open = false;

int toPixels(double points, double scale) { return std::max(1, static_cast<int>(std::lround(points * scale))); }

}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::open(const std::string& title, double scale, std::string* error) {
  auto fail = [error](const std::string& why) {
    if (error) *error = why;
    return nullptr;
  };
  if (g_open) return fail("a window is open already");
  if (!(scale > 0)) return fail("the scale must be above 0");
  // The game keeps drawing offscreen as it does headless (a render node where
  // there is one); the window only shows the frames.
  setenv("EGL_PLATFORM", "surfaceless", 0);
  // The shell's own signal handlers run the life-cycle; the screen saver
  // follows the application's idle timer.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("no desktop display: ") + SDL_GetError());
  // SDL falls back to drivers nobody can see (offscreen, a bare console).
  const std::string driver = SDL_GetCurrentVideoDriver();
  if (driver != "x11" && driver != "wayland") {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return fail("no desktop display (neither DISPLAY nor WAYLAND_DISPLAY reaches one)");
  }

  const DeviceFacts& facts = Device::shared().facts();
  SDL_Window* window =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       toPixels(facts.screenWidth, scale), toPixels(facts.screenHeight, scale), SDL_WINDOW_SHOWN);
  // Frames are drawn in software into the window's own framebuffer (shared
  // memory on X11): no GL context of SDL's takes the thread from the game's.
  // Where there is no such framebuffer (Wayland) SDL draws with GL of its own
  // and the game's context is made current again after each frame.
  const bool plainFramebuffer = driver == "x11";
  if (plainFramebuffer) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  if (!renderer) {
    const std::string why = std::string("no window: ") + SDL_GetError();
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return fail(why);
  }
  g_open = true;
  return std::unique_ptr<DesktopWindow>(new DesktopWindow(window, renderer, scale, plainFramebuffer));
}

DesktopWindow::DesktopWindow(SDL_Window* window, SDL_Renderer* renderer, double scale, bool plainFramebuffer)
    : window_(window),
      renderer_(renderer),
      scale_(scale),
      plainFramebuffer_(plainFramebuffer),
      input_(std::make_unique<WindowInput>()) {
  shownScreen_ = Application::shared().screenSize();
  input_->setScreen(shownScreen_, scale_);
  SDL_StartTextInput();
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  redraw();
  CaptureSink::shared().setDisplay([this](const Frame& frame) { show(frame); });
}

DesktopWindow::~DesktopWindow() {
  CaptureSink::shared().setDisplay(nullptr);
  SDL_StopTextInput();
  if (texture_) SDL_DestroyTexture(texture_);
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_Quit();
  g_open = false;
}

unsigned long DesktopWindow::x11Window() const {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window_, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
  return static_cast<unsigned long>(info.info.x11.window);
}

void DesktopWindow::followScreen() {
  const Size screen = Application::shared().screenSize();
  if (screen.width != shownScreen_.width || screen.height != shownScreen_.height) {
    shownScreen_ = screen;
    SDL_SetWindowSize(window_, toPixels(screen.width, scale_), toPixels(screen.height, scale_));
    input_->setScreen(screen, scale_);
  }
  const bool inhibit = Application::shared().isIdleTimerDisabled();
  if (inhibit != screenSaverInhibited_) {
    screenSaverInhibited_ = inhibit;
    inhibit ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
  }
}

void DesktopWindow::show(const Frame& frame) {
  followScreen();
  int windowWidth = 0, windowHeight = 0;
  SDL_GetRendererOutputSize(renderer_, &windowWidth, &windowHeight);
  // Shrunk here when the window is smaller by a whole number (the usual
  // case: a screen of two pixels a point shown at one); any other stretch
  // is the renderer's.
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
  if (texture_ && SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
    // Written straight into the texture's own pixels.
    shrinkToWindowWords(frame, factor, static_cast<std::uint32_t*>(pixels), pitch);
    SDL_UnlockTexture(texture_);
  }
  redraw();
}

void DesktopWindow::redraw() {
  // A captured frame is the whole screen, the GL view placed where it is
  // shown: it covers the window, which needs clearing only without one.
  if (texture_) {
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  } else {
    SDL_RenderClear(renderer_);
  }
  SDL_RenderPresent(renderer_);
  if (!plainFramebuffer_ && GLContext::current()) GLContext::setCurrent(GLContext::current());
}

void DesktopWindow::pumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_WINDOWEVENT &&
        (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
      redraw();
    }
    input_->handle(event);
  }
}

void DesktopWindow::run() {
  RunLoop& loop = RunLoop::main();
  while (!LifeCycle::shared().isTerminating()) {
    pumpEvents();
    loop.runOnce(kEventWait);
  }
}

}  // namespace hostkit
