/*
 * Shows and hides a covering spinner, at once or after a delay on the main run loop. pendingHide_
 * names the scheduled hide, 0 for none; a new show or hide cancels it first, so at most one waits.
 */
#include "hostkit/ui/views/LoadingIndicator.h"

#include <memory>

#include "hostkit/app/RunLoop.h"

namespace hostkit {

LoadingIndicator::LoadingIndicator(const Rect& hostBounds) : View(hostBounds) { setHidden(true); }

LoadingIndicator::~LoadingIndicator() { cancelPendingHide(); }

void LoadingIndicator::cancelPendingHide() {
  if (pendingHide_) RunLoop::main().cancel(pendingHide_);
  pendingHide_ = 0;
}

void LoadingIndicator::setDimsBackground(bool dim) {
  dim_ = dim;
  setNeedsDisplay();
}

void LoadingIndicator::show(bool animated) {
  cancelPendingHide();
  animated_ = animated;
  setHidden(false);
}

void LoadingIndicator::hide(bool animated) {
  cancelPendingHide();
  animated_ = animated;
  setHidden(true);
}

void LoadingIndicator::hide(bool animated, double delay) {
  cancelPendingHide();
  std::weak_ptr<View> self = weak_from_this();
  pendingHide_ = RunLoop::main().schedule(delay, [this, self, animated] {
    if (self.expired()) return;
    // Cleared before hide(), which would otherwise cancel the callback now running.
    pendingHide_ = 0;
    hide(animated);
  });
}

}  // namespace hostkit
