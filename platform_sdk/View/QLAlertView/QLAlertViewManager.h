#ifndef PLATFORM_SDK_VIEW_QLALERTVIEW_QLALERTVIEWMANAGER_H
#define PLATFORM_SDK_VIEW_QLALERTVIEW_QLALERTVIEWMANAGER_H

#include <memory>

#include "hostkit/ui/views/ViewController.h"
#include "hostkit/ui/views/Window.h"

// Owns the window the SDK's own alert cards show in (status bar level + 7),
// above everything else. The window stays between alerts, only hidden.
// Main thread only.
class QLAlertViewManager {
 public:
  static QLAlertViewManager& shareManager();

  // Remembers the key window, shows the alert window as key and lays out its root view.
  void showAlertWindow();
  // Hides the alert window and makes the remembered window key again.
  void dismissAlert();
  void addAlertView(const std::shared_ptr<hostkit::View>& card);
  hostkit::View& rootView();

  std::shared_ptr<hostkit::Window> alertWindow;
  std::shared_ptr<hostkit::ViewController> rootController;
  // Not held: a window closed meanwhile is simply not made key again.
  std::weak_ptr<hostkit::View> oldKeyWindow;

  QLAlertViewManager(const QLAlertViewManager&) = delete;
  QLAlertViewManager& operator=(const QLAlertViewManager&) = delete;

 private:
  QLAlertViewManager();
};

#endif
