#include "hostkit/ui/views/ViewController.h"

#include <algorithm>
#include <string>

#include "hostkit/device/Device.h"
#include "hostkit/ui/containers/NavigationController.h"
#include "hostkit/ui/input/Animation.h"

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

void ViewController::presentViewController(std::shared_ptr<ViewController> controller, bool animated,
                                           std::function<void()> completion) {
  if (!controller || presented_) return;
  presented_ = controller;
  presented_->presenting_ = this;
  const unsigned move = ++presented_->modalMoves_;
  auto shown = presented_->view();
  shown->setFrame(view()->bounds());
  presented_->viewWillAppear(animated);
  view()->addSubview(shown);
  auto appeared = [controller, animated, move, done = std::move(completion)] {
    // Dismissed before its slide in ended, it never appeared.
    if (controller->modalMoves_ == move) controller->viewDidAppear(animated);
    if (done) done();
  };
  if (!animated) {
    appeared();
    return;
  }
  shown->addTransition("presentation", Transition{"moveIn", "fromBottom", kModalTransitionDuration, "easeInEaseOut"},
                       std::move(appeared));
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
  const unsigned move = ++leaving->modalMoves_;
  auto gone = [leaving, animated, move, done = std::move(completion)] {
    // Presented again before its slide out ended, it stays.
    if (leaving->modalMoves_ == move) {
      leaving->view()->removeFromSuperview();
      leaving->viewDidDisappear(animated);
    }
    if (done) done();
  };
  if (!animated) {
    gone();
    return;
  }
  // It slides down out of the presenter's view from where it is drawn, a
  // slide in not yet over included, and is drawn until it is out (its frame,
  // which fingers find, is out at once).
  View& shown = *leaving->view();
  Rect from = shown.frame();
  if (shown.isTransitionRunning("presentation")) {
    from.y += from.height * (1 - shown.transitionProgress("presentation"));
    shown.removeTransition("presentation");
    shown.setFrame(from);
  }
  const Rect area = shown.superview() ? shown.superview()->bounds() : from;
  Animation::animate(
      kModalTransitionDuration,
      [&] {
        shown.setFrame(Rect{from.x, area.y + area.height, from.width, from.height});
      },
      std::move(gone), AnimationCurve::EaseInEaseOut);
}

}  // namespace hostkit
