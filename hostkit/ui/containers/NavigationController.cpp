#include "hostkit/ui/containers/NavigationController.h"

#include <algorithm>
#include <functional>

namespace hostkit {

NavigationController::NavigationController(std::shared_ptr<ViewController> root) {
  if (root) {
    root->setNavigationController(this);
    stack_.push_back(std::move(root));
  }
}

NavigationController::~NavigationController() {
  for (auto& controller : stack_) controller->setNavigationController(nullptr);
}

namespace {

// The stack's view: resized (into a popover, say), its bar and top page follow.
class StackView : public View {
 public:
  StackView(const Rect& frame, std::function<void()> resized) : View(frame), resized_(std::move(resized)) {}

 protected:
  void layoutSubviews() override {
    if (resized_) resized_();
  }

 private:
  std::function<void()> resized_;
};

}  // namespace

std::shared_ptr<View> NavigationController::loadView() {
  std::weak_ptr<ViewController> weak = weak_from_this();
  auto view = std::make_shared<StackView>(ViewController::loadView()->frame(), [weak] {
    if (auto self = std::static_pointer_cast<NavigationController>(weak.lock())) self->layoutBarAndTop();
  });
  bar_->setFrame(Rect{0, 0, view->frame().width, kBarHeight});
  // The top's view under the bar, the bar in front, as after every change.
  if (!stack_.empty()) {
    Rect area = view->bounds();
    if (!bar_->isHidden()) {
      area.y = kBarHeight;
      area.height -= kBarHeight;
    }
    auto top = stack_.back()->view();
    top->setFrame(area);
    view->addSubview(top);
  }
  view->addSubview(bar_);
  return view;
}

void NavigationController::layoutBarAndTop() {
  if (!isViewLoaded()) return;
  bar_->setFrame(Rect{0, 0, view()->frame().width, kBarHeight});
  layoutTop();
}

void NavigationController::layoutTop() {
  if (stack_.empty()) return;
  Rect area = view()->bounds();
  if (!bar_->isHidden()) {
    area.y = kBarHeight;
    area.height -= kBarHeight;
  }
  stack_.back()->view()->setFrame(area);
}

void NavigationController::show(const std::shared_ptr<ViewController>& leaving, bool animated, const char* from) {
  std::shared_ptr<ViewController> entering = stack_.empty() ? nullptr : stack_.back();
  if (leaving == entering) return;
  if (leaving) leaving->viewWillDisappear(animated);
  if (entering) {
    layoutTop();
    entering->viewWillAppear(animated);
    view()->addSubview(entering->view());
    view()->bringSubviewToFront(bar_.get());
  }
  if (!animated) {
    finishShow(leaving, entering, animated);
    return;
  }
  std::weak_ptr<ViewController> self = weak_from_this();
  view()->addTransition("navigation", Transition{"push", from, kTransitionDuration, "easeInEaseOut"},
                        [self, leaving, entering] {
                          if (auto alive = self.lock())
                            static_cast<NavigationController&>(*alive).finishShow(leaving, entering, true);
                        });
}

void NavigationController::finishShow(const std::shared_ptr<ViewController>& leaving,
                                      const std::shared_ptr<ViewController>& entering, bool animated) {
  // A controller that came back on top meanwhile stays shown.
  if (leaving && leaving.get() != topViewController()) {
    leaving->view()->removeFromSuperview();
    leaving->viewDidDisappear(animated);
  }
  if (entering) entering->viewDidAppear(animated);
}

void NavigationController::pushViewController(std::shared_ptr<ViewController> controller, bool animated) {
  if (!controller) return;
  std::shared_ptr<ViewController> leaving = stack_.empty() ? nullptr : stack_.back();
  controller->setNavigationController(this);
  stack_.push_back(std::move(controller));
  show(leaving, animated, "fromRight");
}

std::shared_ptr<ViewController> NavigationController::popViewController(bool animated) {
  if (stack_.size() < 2) return nullptr;
  std::shared_ptr<ViewController> leaving = stack_.back();
  stack_.pop_back();
  show(leaving, animated, "fromLeft");
  leaving->setNavigationController(nullptr);
  return leaving;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToViewController(ViewController* target,
                                                                                       bool animated) {
  auto found = std::find_if(stack_.begin(), stack_.end(), [target](const auto& c) { return c.get() == target; });
  if (found == stack_.end() || found + 1 == stack_.end()) return {};
  std::vector<std::shared_ptr<ViewController>> popped(found + 1, stack_.end());
  stack_.erase(found + 1, stack_.end());
  show(popped.back(), animated, "fromLeft");
  for (auto& controller : popped) controller->setNavigationController(nullptr);
  return popped;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToRootViewController(bool animated) {
  return stack_.empty() ? std::vector<std::shared_ptr<ViewController>>{}
                        : popToViewController(stack_.front().get(), animated);
}

void NavigationController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers,
                                              bool animated) {
  std::shared_ptr<ViewController> leaving = stack_.empty() ? nullptr : stack_.back();
  for (auto& old : stack_) old->setNavigationController(nullptr);
  stack_.clear();
  for (auto& controller : controllers) {
    if (!controller) continue;
    controller->setNavigationController(this);
    stack_.push_back(std::move(controller));
  }
  show(leaving, animated, "fromRight");
}

void NavigationController::setNavigationBarHidden(bool hidden) {
  bar_->setHidden(hidden);
  if (isViewLoaded()) layoutTop();
}

void NavigationController::willRotateToInterfaceOrientation(InterfaceOrientation orientation, double duration) {
  if (ViewController* top = topViewController()) top->willRotateToInterfaceOrientation(orientation, duration);
}

}  // namespace hostkit
