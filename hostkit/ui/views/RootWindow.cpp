/*
 * Holds one shared reference to the root window in a function-local static, created on first use.
 */
#include "hostkit/ui/views/RootWindow.h"

namespace hostkit {
namespace {

std::shared_ptr<Window>& root() {
  static std::shared_ptr<Window> window;
  return window;
}

}  // namespace

Window* applicationRootWindow() { return root().get(); }

void setApplicationRootWindow(std::shared_ptr<Window> window) { root() = std::move(window); }

}  // namespace hostkit
