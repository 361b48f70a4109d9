/*
 * Plays a device turn in two passes over the windows' root controllers, with the status bar
 * changed in between, so will-handlers run under the old orientation and did-handlers under the
 * new one.
 */
#include "hostkit/ui/input/RotateDriver.h"

#include <memory>
#include <vector>

#include "hostkit/ui/views/ViewController.h"
#include "hostkit/ui/views/Window.h"

namespace hostkit {

bool RotateDriver::rotate(InterfaceOrientation orientation) {
  const InterfaceOrientation from = Application::shared().statusBarOrientation();
  std::vector<std::weak_ptr<ViewController>> turned;
  for (Window* window : Window::windows()) {
    ViewController* root = window->rootViewController();
    if (!root || window->isHidden() || !root->shouldAutorotateToInterfaceOrientation(orientation)) continue;
    root->willRotateToInterfaceOrientation(orientation, kDuration);
    // Held weakly, so a controller destroyed before the second pass is skipped there.
    turned.push_back(root->weak_from_this());
  }
  if (turned.empty()) return false;
  Application::shared().setStatusBarOrientation(orientation);
  for (const auto& weak : turned)
    if (auto root = weak.lock()) root->didRotateFromInterfaceOrientation(from);
  return true;
}

}  // namespace hostkit
