#include "hostkit/window/WindowPresenter.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdlib>
#include <utility>

#include "hostkit/window/WindowCanvas.h"
#include "hostkit/window/X11Trouble.h"

namespace hostkit {
namespace {

// A window lost from outside, still referenced (it is no leak) but never torn down.
WindowCanvas* g_abandonedCanvas = nullptr;

}  // namespace

std::unique_ptr<WindowPresenter> WindowPresenter::start(const std::string& title, const FirstLook& firstLook,
                                                        std::string* error) {
  std::unique_ptr<WindowPresenter> presenter(new WindowPresenter());
  std::promise<std::string> opened;
  std::future<std::string> failure = opened.get_future();
  // The promise moves to the thread: it is still in use there when the wait
  // below ends.
  presenter->thread_ = std::thread([self = presenter.get(), title, firstLook, opened = std::move(opened)]() mutable {
    self->serve(title, firstLook, opened);
  });
  const std::string why = failure.get();
  if (why.empty()) return presenter;
  presenter->thread_.join();
  if (error) *error = why;
  return nullptr;
}

WindowPresenter::~WindowPresenter() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
}

void WindowPresenter::handOver(const Frame& frame, const Look& look) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    waiting_ = &frame;
    waitingLook_ = look;
    ++handedCount_;
  }
  wake_.notify_one();
}

void WindowPresenter::release() {
  std::unique_lock<std::mutex> lock(mutex_);
  read_.wait(lock, [this] { return waiting_ == nullptr; });
}

void WindowPresenter::waitUntilShown() {
  std::unique_lock<std::mutex> lock(mutex_);
  const long handed = handedCount_;
  shown_.wait(lock, [&] { return shownCount_ >= handed; });
}

void WindowPresenter::runOnWindowThread(const std::function<void()>& task) {
  std::unique_lock<std::mutex> lock(mutex_);
  const long before = tasksRun_;
  task_ = &task;
  wake_.notify_one();
  shown_.wait(lock, [&] { return tasksRun_ > before; });
}

void WindowPresenter::redraw() {
  needsRedraw_ = false;
  canvas_->present();
}

void WindowPresenter::serve(const std::string& title, const FirstLook& firstLook, std::promise<std::string>& opened) {
  const std::string failure = openWindow(title, firstLook);
  opened.set_value(failure);
  if (!failure.empty()) return;
  for (;;) {
    std::unique_lock<std::mutex> lock(mutex_);
    wake_.wait_for(lock, std::chrono::duration<double>(kEventWait), [this] { return waiting_ || stopping_ || task_; });
    if (const std::function<void()>* task = task_) {
      // Run without the lock: the main thread waits for it, frames need not.
      lock.unlock();
      (*task)();
      lock.lock();
      task_ = nullptr;
      ++tasksRun_;
      shown_.notify_all();
    }
    const Frame* frame = waiting_;
    const Look frameLook = waitingLook_;
    const bool stopping = stopping_;
    const long taken = handedCount_;
    lock.unlock();

    // A lost window is drawn no more; its frames are still taken.
    const bool lost = !x11Trouble().empty();
    if (frame) {
      if (!lost) follow(frameLook);
      // Once the frame is in the window's pixels the main thread may have its
      // bytes back: the slow part, putting them on the screen, comes after.
      const bool drawn = !lost && canvas_->draw(*frame);
      lock.lock();
      waiting_ = nullptr;
      lock.unlock();
      read_.notify_one();
      if (!lost) SDL_PumpEvents();
      if (!lost && (drawn || needsRedraw_)) redraw();
      lock.lock();
      shownCount_ = taken;
      lock.unlock();
      shown_.notify_all();
    } else if (!lost) {
      SDL_PumpEvents();
      if (needsRedraw_) redraw();
    }
    if (stopping) break;
  }
  closeWindow();
}

std::string WindowPresenter::openWindow(const std::string& title, const FirstLook& firstLook) {
  // Only a desktop the environment names is tried: one that is not there
  // answers with its library's complaints before this message.
  const bool wayland = std::getenv("WAYLAND_DISPLAY") != nullptr;
  if (!wayland && std::getenv("DISPLAY") == nullptr) {
    return "no desktop display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
  }
  // The shell's own signal handlers run the life-cycle; the screen saver
  // follows the application's idle timer.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (!wayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  // SDL's hints and this thread's error text go with SDL_Quit.
  auto failed = [](const std::string& why) {
    SDL_Quit();
    return why;
  };
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return failed(std::string("no desktop display: ") + SDL_GetError());
  // SDL falls back to drivers nobody can see (offscreen, a bare console).
  const std::string driver = SDL_GetCurrentVideoDriver();
  if (driver != "x11" && driver != "wayland") {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return failed("no desktop display (neither DISPLAY nor WAYLAND_DISPLAY reaches one)");
  }
  // Frames are drawn in software into the window's own framebuffer (shared
  // memory on X11). Where there is no such framebuffer (Wayland) SDL draws
  // with GL of its own, current on this thread only, never the game's.
  if (driver == "x11") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // The desktop less its panels and docks, where the window manager says.
  SDL_Rect usable{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = SDL_Rect{0, 0, 0, 0};
  const Look look = firstLook(usable.w, usable.h);
  std::string why;
  canvas_ = WindowCanvas::open(title, look.windowWidth, look.windowHeight, &why);
  if (!canvas_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return failed(why);
  }
  x11Window_ = canvas_->x11Window();
  if (void* display = canvas_->x11Display()) catchX11Trouble(display);
  look_ = look;
  look_.screenSaverInhibited = false;
  SDL_AddEventWatch(&WindowPresenter::watchWindow, this);
  SDL_StartTextInput();
  return "";
}

void WindowPresenter::closeWindow() {
  if (!x11Trouble().empty()) {
    // SDL's teardown waits for the server's word about a window that is gone
    // and would wait for ever: the window is left to the process's end.
    g_abandonedCanvas = canvas_.release();
    return;
  }
  SDL_DelEventWatch(&WindowPresenter::watchWindow, this);
  SDL_StopTextInput();
  canvas_.reset();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_Quit();
}

int WindowPresenter::watchWindow(void* presenter, SDL_Event* event) {
  // Called on this thread, from its own event pump.
  if (event->type == SDL_WINDOWEVENT &&
      (event->window.event == SDL_WINDOWEVENT_EXPOSED || event->window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
    static_cast<WindowPresenter*>(presenter)->needsRedraw_ = true;
  }
  return 0;
}

void WindowPresenter::follow(const Look& look) {
  if (look.windowWidth != look_.windowWidth || look.windowHeight != look_.windowHeight) {
    canvas_->resize(look.windowWidth, look.windowHeight);
  }
  if (look.screenSaverInhibited != look_.screenSaverInhibited) {
    look.screenSaverInhibited ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
  }
  look_ = look;
}

}  // namespace hostkit
