#include "platform_sdk/View/QLAlertView/QLAlertViewManager.h"

#include "hostkit/device/Device.h"
#include "platform_sdk/Model/Platform/QLPlatformSettings.h"

QLAlertViewManager& QLAlertViewManager::shareManager() {
  // Made once, on first use; the language makes that first use thread-safe.
  static QLAlertViewManager manager;
  return manager;
}

QLAlertViewManager::QLAlertViewManager() {
  const hostkit::DeviceFacts& facts = hostkit::Device::shared().facts();
  alertWindow = std::make_shared<hostkit::Window>(hostkit::Rect{0, 0, facts.screenWidth, facts.screenHeight});
  alertWindow->setWindowLevel(QLPlatformSettings::kStatusBarWindowLevel + 7);
  alertWindow->setHidden(true);
  rootController = std::make_shared<hostkit::ViewController>();
  alertWindow->setRootViewController(rootController);
}

void QLAlertViewManager::showAlertWindow() {
  hostkit::Window* key = hostkit::Window::keyWindow();
  oldKeyWindow = key && key != alertWindow.get() ? key->weak_from_this() : oldKeyWindow;
  alertWindow->makeKeyAndVisible();
  rootView().setFrame(alertWindow->bounds());
}

void QLAlertViewManager::dismissAlert() {
  alertWindow->setHidden(true);
  // A window hidden since the alert showed stays hidden; the key has gone on to the front-most one shown.
  if (auto old = oldKeyWindow.lock(); old && !old->isHidden()) static_cast<hostkit::Window&>(*old).makeKeyAndVisible();
}

void QLAlertViewManager::addAlertView(const std::shared_ptr<hostkit::View>& card) { rootView().addSubview(card); }

hostkit::View& QLAlertViewManager::rootView() { return *rootController->view(); }
