#ifndef HOSTKIT_WINDOW_WINDOWPRESENTER_H
#define HOSTKIT_WINDOW_WINDOWPRESENTER_H

#include <condition_variable>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "hostkit/gl/Frame.h"

union SDL_Event;

namespace hostkit {

class WindowCanvas;

// The desktop window's SDL side on a thread of its own: it opens the window,
// pumps its events into SDL's queue, and shows the frames handed over, so the
// main loop pays only the hand-over. SDL's window and renderer are not
// thread-safe, so every SDL call about them is made on that thread; the main
// thread takes the events from SDL's queue, which is. A frame is handed over
// by reference, not copied: it is shrunk into the window's texture straight
// from the capture sink's bytes, which the main thread leaves alone until
// release() returns. One frame at a time, shown in the order handed over.
class WindowPresenter {
 public:
  // Longest time in seconds between looks at the window's events, on either
  // thread: input is never later than this.
  static constexpr double kEventWait = 1.0 / 240;

  // What the window is to look like with a frame.
  struct Look {
    int windowWidth = 1;
    int windowHeight = 1;
    bool screenSaverInhibited = false;
  };

  // The look to open with, given the desktop's usable area in pixels (0 by 0
  // where the desktop does not say); called on the presenting thread.
  using FirstLook = std::function<Look(int usableWidth, int usableHeight)>;

  // Null (and `error` set) when no window can be opened.
  static std::unique_ptr<WindowPresenter> start(const std::string& title, const FirstLook& firstLook,
                                                std::string* error);
  // Shows the frame still waiting, then closes the window.
  ~WindowPresenter();
  WindowPresenter(const WindowPresenter&) = delete;
  WindowPresenter& operator=(const WindowPresenter&) = delete;

  // Main thread: `frame` to be shown with `look`; its bytes stay as they are
  // until release().
  void handOver(const Frame& frame, const Look& look);
  // Main thread: returns once the frame handed over is read, so its bytes
  // may change.
  void release();
  // Main thread: runs `task` on the window's thread (SDL's clipboard is
  // served there) and returns once it has run.
  void runOnWindowThread(const std::function<void()>& task);
  // Test driver: returns once every frame handed over is on the window (or
  // was replaced by a newer one that is).
  void waitUntilShown();

  // The native window's id on its X server (0 elsewhere).
  unsigned long x11Window() const { return x11Window_; }

 private:
  WindowPresenter() = default;
  // The presenting thread.
  void serve(const std::string& title, const FirstLook& firstLook, std::promise<std::string>& opened);
  std::string openWindow(const std::string& title, const FirstLook& firstLook);
  void closeWindow();
  void follow(const Look& look);
  void redraw();
  static int watchWindow(void* presenter, SDL_Event* event);

  // Shared with the main thread, under `mutex_`.
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable read_;
  std::condition_variable shown_;
  // The frame handed over until it is read; null after.
  const Frame* waiting_ = nullptr;
  Look waitingLook_;
  bool stopping_ = false;
  // A task waiting to run on the window's thread, and how many have run.
  const std::function<void()>* task_ = nullptr;
  long tasksRun_ = 0;
  long handedCount_ = 0;
  long shownCount_ = 0;

  // The presenting thread's own.
  std::unique_ptr<WindowCanvas> canvas_;
  Look look_;
  bool needsRedraw_ = false;

  unsigned long x11Window_ = 0;
  std::thread thread_;
};

}  // namespace hostkit

#endif
