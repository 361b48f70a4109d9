#include "hostkit/window/DesktopWindow.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "hostkit/app/Application.h"
#include "hostkit/app/LifeCycle.h"
#include "hostkit/app/RunLoop.h"
#include "hostkit/device/Device.h"
#include "hostkit/gl/CaptureSink.h"
#include "hostkit/ui/input/Keyboard.h"
#include "hostkit/ui/text/Pasteboard.h"
#include "hostkit/window/WindowFit.h"
#include "hostkit/window/WindowInput.h"
#include "hostkit/window/WindowPresenter.h"
#include "hostkit/window/X11Trouble.h"

namespace hostkit {
namespace {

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
  const DeviceFacts& facts = Device::shared().facts();
  const Size screen{facts.screenWidth, facts.screenHeight};
  // Set on the presenting thread before start() returns.
  double fitted = scale;
  auto firstLook = [&fitted, screen, scale](int usableWidth, int usableHeight) {
    fitted = fittingScale(screen, scale, usableWidth, usableHeight);
    WindowPresenter::Look look;
    look.windowWidth = toPixels(screen.width, fitted);
    look.windowHeight = toPixels(screen.height, fitted);
    return look;
  };
  std::string why;
  std::unique_ptr<WindowPresenter> presenter = WindowPresenter::start(title, firstLook, &why);
  if (!presenter) return fail(why);
  g_open = true;
  return std::unique_ptr<DesktopWindow>(new DesktopWindow(std::move(presenter), fitted, screen));
}

DesktopWindow::DesktopWindow(std::unique_ptr<WindowPresenter> presenter, double scale, const Size& screen)
    : presenter_(std::move(presenter)), scale_(scale), windowSize_(screen), input_(std::make_unique<WindowInput>()) {
  shownScreen_ = Application::shared().screenSize();
  input_->setScreen(shownScreen_, scale_);
  WindowPresenter* shown = presenter_.get();
  input_->setClipboardReader([shown] {
    std::string text;
    shown->runOnWindowThread([&text] {
      if (char* held = SDL_GetClipboardText()) {
        text = held;
        SDL_free(held);
      }
    });
    return text;
  });
  // What the game copies (a ticket number, say) is the desktop's to paste too.
  Pasteboard::generalPasteboard().setDesktopClipboard(
      [shown](const std::string& text) { shown->runOnWindowThread([&text] { SDL_SetClipboardText(text.c_str()); }); });
  // The desktop's keyboard types: none shows on the screen.
  Keyboard::shared().setOnScreen(false);
  CaptureSink::shared().setDisplay([this](const Frame& frame) { show(frame); }, [this] { presenter_->release(); });
}

DesktopWindow::~DesktopWindow() {
  // The frame handed over last is shown before the window closes.
  CaptureSink::shared().setDisplay(nullptr);
  Pasteboard::generalPasteboard().setDesktopClipboard(nullptr);
  Keyboard::shared().setOnScreen(true);
  presenter_.reset();
  g_open = false;
}

void DesktopWindow::waitUntilShown() { presenter_->waitUntilShown(); }

unsigned long DesktopWindow::x11Window() const { return presenter_->x11Window(); }

void DesktopWindow::followScreen() {
  const Size screen = Application::shared().screenSize();
  if (screen.width != shownScreen_.width || screen.height != shownScreen_.height) {
    shownScreen_ = screen;
    windowSize_ = screen;
    input_->setScreen(screen, scale_);
  }
}

void DesktopWindow::show(const Frame& frame) {
  followScreen();
  WindowPresenter::Look look;
  look.windowWidth = toPixels(windowSize_.width, scale_);
  look.windowHeight = toPixels(windowSize_.height, scale_);
  look.screenSaverInhibited = Application::shared().isIdleTimerDisabled();
  presenter_->handOver(frame, look);
}

std::string DesktopWindow::lostReason() const { return x11Trouble(); }

void DesktopWindow::pumpEvents() {
  if (!lostReason().empty() && !LifeCycle::shared().isTerminating()) {
    LifeCycle::shared().terminate();
    return;
  }
  // The presenting thread pumps the window's events into SDL's queue; only
  // the queue, which SDL guards, is touched here.
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) input_->handle(event);
}

void DesktopWindow::run() {
  RunLoop& loop = RunLoop::main();
  while (!LifeCycle::shared().isTerminating()) {
    pumpEvents();
    loop.runOnce(WindowPresenter::kEventWait);
  }
}

}  // namespace hostkit
