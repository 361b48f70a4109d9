#ifndef PLATFORM_SDK_CONTROLLER_QLSDKWINDOW_H
#define PLATFORM_SDK_CONTROLLER_QLSDKWINDOW_H

#include <functional>
#include <memory>

#include "hostkit/ui/views/ViewController.h"
#include "hostkit/ui/views/Window.h"

// The SDK's own window above the game and the status bar: one navigation
// stack that an opener replaces with a single screen and slides in, and that
// a close empties and slides out. Main thread only.
class QLSDKWindow {
 public:
  static QLSDKWindow& shared();

  // Shows `screen` as the only screen of a new stack; the window is made on first use.
  void pushToController(std::shared_ptr<hostkit::ViewController> screen);
  // Drops the stack, runs onClose, then slides the window out.
  void closePlatform();

  // Runs at every close between dropping the stack and the slide-out (the welcome banner).
  std::function<void()> onClose;
  std::shared_ptr<hostkit::Window> loginWindow;
  // True from the start of a show transition to the start of the next hide.
  bool currentIsShow = false;

  // Drops the window (tests); onClose stays.
  void resetForTests();

 private:
  QLSDKWindow() = default;
  void exChangeOut(hostkit::Window& window, bool isShow);
};

#endif
