/*
 * Offers an orientation to the root controller of each visible window and tells those that accept
 * to rotate; the status bar follows once, after them, and only if at least one accepted.
 */
#include "hostkit/ui/RotateDriver.h"

#include "hostkit/ui/ViewController.h"
#include "hostkit/ui/Window.h"

namespace hostkit {

bool RotateDriver::rotate(InterfaceOrientation orientation) {
  bool turned = false;
  for (Window* window : Window::windows()) {
    ViewController* root = window->rootViewController();
    if (!root || window->isHidden() || !root->shouldAutorotateToInterfaceOrientation(orientation)) continue;
    root->willRotateToInterfaceOrientation(orientation, kDuration);
    turned = true;
  }
  if (turned) Application::shared().setStatusBarOrientation(orientation);
  return turned;
}

}  // namespace hostkit
