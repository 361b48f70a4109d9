#include "hostkit/ui/views/ViewController.h"

#include <algorithm>
#include <string>

#include "hostkit/device/Device.h"
#include "hostkit/ui/containers/NavigationController.h"

namespace hostkit {

std::shared_ptr<View> ViewController::view() {
  if (!view_) {
    view_ = loadView();
    viewDidLoad();
  }
  return view_;
}

void ViewController::setTitle(const std::string& title) {
  title_ = title;
  // The stack holding this controller shows its title, or reads it as its back control.
  if (navigation_) navigation_->updateNavigationBarItems();
}

NavigationController* ViewController::navigationController() const {
  for (const ViewController* up = this; up; up = up->parent_)
    if (up->navigation_) return up->navigation_;
  return nullptr;
}

void ViewController::addChildViewController(std::shared_ptr<ViewController> child) {
  if (!child || child.get() == this || child->parent_ == this) return;
  child->removeFromParentViewController();
  child->parent_ = this;
  children_.push_back(std::move(child));
}

void ViewController::removeFromParentViewController() {
  ViewController* parent = parent_;
  if (!parent) return;
  auto keep = shared_from_this();
  parent_ = nullptr;
  auto& list = parent->children_;
  list.erase(std::remove_if(list.begin(), list.end(), [this](const auto& c) { return c.get() == this; }), list.end());
}

std::shared_ptr<View> ViewController::loadView() {
  const DeviceFacts& facts = Device::shared().facts();
  return std::make_shared<View>(Rect{0, 0, facts.screenWidth, facts.screenHeight});
}

namespace {

// Runs `then` at once, or once a transition under `key` on `view` has been shown.
void afterTransition(View& view, bool animated, const std::string& subtype, std::function<void()> then) {
  if (!animated) {
    then();
    return;
  }
  view.addTransition("presentation",
                     Transition{"moveIn", subtype, ViewController::kModalTransitionDuration, "easeInEaseOut"},
                     std::move(then));
}

}  // namespace

void ViewController::presentViewController(std::shared_ptr<ViewController> controller, bool animated,
                                           std::function<void()> completion) {
  if (!controller || presented_) return;
  presented_ = controller;
  presented_->presenting_ = this;
  auto shown = presented_->view();
  shown->setFrame(view()->bounds());
  presented_->viewWillAppear(animated);
  view()->addSubview(shown);
  afterTransition(*shown, animated, "fromBottom", [controller, animated, done = std::move(completion)] {
    controller->viewDidAppear(animated);
    if (done) done();
  });
}

void ViewController::dismissViewController(bool animated, std::function<void()> completion) {
  // Called on the presented controller, dismisses itself; on the presenter, its child.
  if (!presented_ && presenting_) {
    presenting_->dismissViewController(animated, std::move(completion));
    return;
  }
  if (!presented_) return;
  std::shared_ptr<ViewController> leaving = std::move(presented_);
  leaving->viewWillDisappear(animated);
  leaving->presenting_ = nullptr;
  afterTransition(*leaving->view(), animated, "fromTop", [leaving, animated, done = std::move(completion)] {
    leaving->view()->removeFromSuperview();
    leaving->viewDidDisappear(animated);
    if (done) done();
  });
}

}  // namespace hostkit
