/*
 * Shows one controller over another by adding its view to the presenter's. The presenter owns the
 * presented controller, which points back with a raw pointer; views are made on first use, and the
 * appear and disappear hooks bracket the change to the view tree.
 */
#include "hostkit/ui/ViewController.h"

#include "hostkit/device/Device.h"

namespace hostkit {

std::shared_ptr<View> ViewController::view() {
  if (!view_) view_ = loadView();
  return view_;
}

std::shared_ptr<View> ViewController::loadView() {
  const DeviceFacts& facts = Device::shared().facts();
  return std::make_shared<View>(Rect{0, 0, facts.screenWidth, facts.screenHeight});
}

void ViewController::presentViewController(std::shared_ptr<ViewController> controller, bool animated) {
  if (!controller || presented_) return;
  presented_ = std::move(controller);
  presented_->presenting_ = this;
  auto shown = presented_->view();
  shown->setFrame(view()->bounds());
  presented_->viewWillAppear(animated);
  view()->addSubview(shown);
  presented_->viewDidAppear(animated);
}

// In a chain A, B, C, a call on B or on C closes C.
void ViewController::dismissViewController(bool animated) {
  // Called on the presented controller, dismisses itself; on the presenter, its child.
  if (!presented_ && presenting_) {
    presenting_->dismissViewController(animated);
    return;
  }
  if (!presented_) return;
  // Keeps the controller alive through its last hook, while presented_ is already empty.
  std::shared_ptr<ViewController> leaving = std::move(presented_);
  leaving->viewWillDisappear(animated);
  leaving->view()->removeFromSuperview();
  leaving->presenting_ = nullptr;
  leaving->viewDidDisappear(animated);
}

}  // namespace hostkit
