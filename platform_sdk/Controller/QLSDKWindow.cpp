/*
 * Keeps one window for the SDK's screens and slides it in and out. pushToController gives it a
 * fresh navigation stack and starts the show transition; closePlatform empties it and starts the
 * hide. Both go through exChangeOut, whose currentIsShow tells a finishing transition whether its
 * direction is still the wanted one.
 */
#include "platform_sdk/Controller/QLSDKWindow.h"

#include "hostkit/device/Device.h"
#include "hostkit/ui/views/View.h"
#include "platform_sdk/Controller/QLBaseViewController.h"
#include "platform_sdk/Model/Platform/QLPlatformSettings.h"

namespace {

hostkit::Rect screenBounds() {
  const hostkit::DeviceFacts& facts = hostkit::Device::shared().facts();
  return {0, 0, facts.screenWidth, facts.screenHeight};
}

}  // namespace

QLSDKWindow& QLSDKWindow::shared() {
  static QLSDKWindow* window = new QLSDKWindow();  // lives until the process ends
  return *window;
}

void QLSDKWindow::pushToController(std::shared_ptr<hostkit::ViewController> screen) {
  if (!loginWindow) {
    loginWindow = std::make_shared<hostkit::Window>(screenBounds());
    loginWindow->setWindowLevel(QLPlatformSettings::kStatusBarWindowLevel + 6);
    loginWindow->setBackgroundColor({0, 0, 0, 0});
  }
  // A previous close left the frame one screen width to the right, so it is put back before reuse.
  loginWindow->setFrame(screenBounds());
  loginWindow->setHidden(false);
  loginWindow->setRootViewController(std::make_shared<QLBaseNavigationViewController>(screen));
  exChangeOut(*loginWindow, true);
  // The stack's first screen appears with the window, as a pushed one does.
  screen->viewWillAppear(true);
  screen->viewDidAppear(true);
}

void QLSDKWindow::exChangeOut(hostkit::Window& window, bool isShow) {
  currentIsShow = isShow;
  hostkit::Transition push{"push", isShow ? "fromRight" : "fromLeft", 0.25, "easeInEaseOut"};
  if (isShow) {
    window.setFrame(screenBounds());
    window.setHidden(false);
  } else {
    hostkit::Rect frame = window.frame();
    frame.x = screenBounds().width;
    window.setFrame(frame);
  }
  std::weak_ptr<hostkit::View> weak = window.weak_from_this();
  // A show may begin while the slide-out still runs. Checking currentIsShow at completion keeps
  // the old hide from hiding the reopened window.
  window.addTransition("transition", push, [this, weak] {
    auto shown = weak.lock();
    if (shown && !currentIsShow) shown->setHidden(true);
  });
  window.makeKeyAndVisible();
}

void QLSDKWindow::closePlatform() {
  if (loginWindow) loginWindow->setRootViewController(nullptr);
  if (onClose) onClose();
  if (loginWindow) exChangeOut(*loginWindow, false);
}

void QLSDKWindow::resetForTests() {
  loginWindow.reset();
  currentIsShow = false;
}
