#ifndef HOSTKIT_WINDOW_WINDOWPRESENTER_H
#define HOSTKIT_WINDOW_WINDOWPRESENTER_H

#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "hostkit/gl/Frame.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;
union SDL_Event;

namespace hostkit {

// The desktop window's SDL side on a thread of its own: it opens the window,
// pumps its events into SDL's queue, and shows the frames handed over, so the
// main loop pays only a copy per frame. SDL's window and renderer are not
// thread-safe, so every SDL call about them is made on that thread; the main
// thread takes the events from SDL's queue, which is. At most one frame waits:
// a newer one replaces it, and frames are shown in the order handed over.
class WindowPresenter {
 public:
  // What the window is to look like with a frame.
  struct Look {
    int windowWidth = 1;
    int windowHeight = 1;
    bool screenSaverInhibited = false;
  };

  // Null (and `error` set) when no window can be opened.
  static std::unique_ptr<WindowPresenter> start(const std::string& title, const Look& look, std::string* error);
  // Shows the frame still waiting, then closes the window.
  ~WindowPresenter();
  WindowPresenter(const WindowPresenter&) = delete;
  WindowPresenter& operator=(const WindowPresenter&) = delete;

  // Main thread: copies `frame` to be shown with `look`.
  void handOver(const Frame& frame, const Look& look);
  // Test driver: returns once every frame handed over is on the window (or
  // was replaced by a newer one that is).
  void waitUntilShown();

  // The native window's id on its X server (0 elsewhere).
  unsigned long x11Window() const { return x11Window_; }

 private:
  struct Handed {
    Frame frame;
    Look look;
  };

  WindowPresenter() = default;
  // The presenting thread.
  void serve(const std::string& title, const Look& look, std::promise<std::string>& opened);
  std::string openWindow(const std::string& title, const Look& look);
  void closeWindow();
  void follow(const Look& look);
  void show(const Frame& frame);
  void redraw();
  static int watchWindow(void* presenter, SDL_Event* event);

  // Shared with the main thread, under `mutex_`.
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable shown_;
  Handed waiting_;
  bool fresh_ = false;
  bool stopping_ = false;
  long handedCount_ = 0;
  long shownCount_ = 0;

  // The main thread's own: the frame being copied.
  Handed filling_;

  // The presenting thread's own.
  Handed showing_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0;
  int textureHeight_ = 0;
  Look look_;
  bool needsRedraw_ = false;

  unsigned long x11Window_ = 0;
  std::thread thread_;
};

}  // namespace hostkit

#endif
