#include "hostkit/ui/containers/NavigationController.h"

#include <algorithm>
#include <functional>

#include "hostkit/ui/input/Animation.h"

namespace hostkit {

NavigationController::NavigationController(std::shared_ptr<ViewController> root) {
  if (root) {
    root->setNavigationController(this);
    stack_.push_back(std::move(root));
  }
  updateNavigationBarItems();
}

NavigationController::~NavigationController() {
  for (auto& controller : stack_) controller->setNavigationController(nullptr);
}

namespace {

bool sameRect(const Rect& a, const Rect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// The stack's view: resized (into a popover, say), its bar and top page
// follow; while pages slide it takes every finger itself, since they are not
// drawn where they stand.
class StackView : public View {
 public:
  // `sliding` says whether a finger on `hit` is the stack's own while pages slide.
  StackView(const Rect& frame, std::function<void()> resized, std::function<bool(const View& hit)> sliding)
      : View(frame), resized_(std::move(resized)), sliding_(std::move(sliding)) {}

  View* hitTest(const Point& point) override {
    View* hit = View::hitTest(point);
    return hit && sliding_(*hit) ? this : hit;
  }

 protected:
  void layoutSubviews() override {
    if (resized_) resized_();
  }

 private:
  std::function<void()> resized_;
  std::function<bool(const View&)> sliding_;
};

}  // namespace

std::shared_ptr<View> NavigationController::loadView() {
  std::weak_ptr<ViewController> weak = weak_from_this();
  auto self = [weak] { return std::static_pointer_cast<NavigationController>(weak.lock()); };
  auto view = std::make_shared<StackView>(
      ViewController::loadView()->frame(),
      [self] {
        if (auto alive = self()) alive->layoutBarAndTop();
      },
      [self](const View& hit) {
        auto alive = self();
        if (!alive || alive->slides_ == 0) return false;
        // A modal shown over the stack keeps its fingers while the pages slide under it.
        ViewController* modal = alive->presentedViewController();
        return !(modal && modal->isViewLoaded() && modal->view()->contains(&hit));
      });
  bar_->setFrame(Rect{0, 0, view->frame().width, kBarHeight});
  bar_->setBackAction([self] {
    if (auto alive = self()) alive->popViewController(true);
  });
  // The top's view under the bar, the bar in front, as after every change.
  if (!stack_.empty()) {
    auto top = stack_.back()->view();
    top->setFrame(pageArea(*view));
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

Rect NavigationController::pageArea(const View& stack) const {
  Rect area = stack.bounds();
  if (!bar_->isHidden()) {
    area.y = kBarHeight;
    area.height -= kBarHeight;
  }
  return area;
}

void NavigationController::layoutTop() {
  if (stack_.empty()) return;
  View& top = *stack_.back()->view();
  const Rect area = pageArea(*view());
  // Laid out again in the same place (the bar set as it was), a page
  // sliding in goes on sliding.
  if (!sameRect(top.frame(), area)) top.setFrame(area);
}

void NavigationController::show(const std::shared_ptr<ViewController>& leaving, bool animated, Slide slide) {
  updateNavigationBarItems();
  std::shared_ptr<ViewController> entering = stack_.empty() ? nullptr : stack_.back();
  if (leaving == entering) return;
  const unsigned showId = ++shows_;
  if (leaving) lastShowOf_[leaving.get()] = showId;
  if (entering) lastShowOf_[entering.get()] = showId;
  View& stack = *view();
  const Rect area = pageArea(stack);
  const double side = slide == Slide::Forward ? area.width : -area.width;
  // Only a page the stack's view shows has anywhere to slide from.
  const bool leavingShown = leaving && leaving->isViewLoaded() && leaving->view()->superview() == &stack;
  if (leaving) leaving->viewWillDisappear(animated);
  if (entering) {
    auto page = entering->view();
    if (!animated) {
      page->setFrame(area);
    } else if (page->superview() != &stack) {
      // Beside the stack's view; a page still shown (one leaving in a slide
      // not yet over) goes on from where it is.
      page->setFrame(Rect{area.x + side, area.y, area.width, area.height});
    }
    entering->viewWillAppear(animated);
    // What stands in front of the bar (a modal shown over the stack) stays in front.
    const auto& shown = stack.subviews();
    const auto bar = std::find(shown.begin(), shown.end(), bar_);
    const std::vector<std::shared_ptr<View>> inFront(bar == shown.end() ? shown.end() : bar + 1, shown.end());
    stack.addSubview(page);
    stack.bringSubviewToFront(bar_.get());
    for (const auto& view : inFront) stack.bringSubviewToFront(view.get());
  }
  if (!animated) {
    finishShow(leaving, entering, animated, showId);
    return;
  }
  if (slides_++ == 0) {
    clippedBeforeSlides_ = stack.clipsToBounds();
    stack.setClipsToBounds(true);
  }
  std::weak_ptr<ViewController> self = weak_from_this();
  Animation::animate(
      kTransitionDuration,
      [&] {
        if (entering) entering->view()->setFrame(area);
        if (leavingShown) leaving->view()->setFrame(Rect{area.x - side, area.y, area.width, area.height});
      },
      [self, leaving, entering, showId] {
        auto alive = std::static_pointer_cast<NavigationController>(self.lock());
        if (!alive) return;
        alive->finishShow(leaving, entering, true, showId);
        if (--alive->slides_ == 0) alive->view()->setClipsToBounds(alive->clippedBeforeSlides_);
      },
      AnimationCurve::EaseInEaseOut);
}

void NavigationController::finishShow(const std::shared_ptr<ViewController>& leaving,
                                      const std::shared_ptr<ViewController>& entering, bool animated, unsigned showId) {
  // A controller that came back on top meanwhile stays shown; a page that a
  // later show moved goes when that one ends (or went already).
  auto last = leaving ? lastShowOf_.find(leaving.get()) : lastShowOf_.end();
  if (last != lastShowOf_.end() && last->second == showId && leaving.get() != topViewController()) {
    lastShowOf_.erase(last);
    leaving->view()->removeFromSuperview();
    leaving->viewDidDisappear(animated);
  }
  // A page that a later show moved (sent out, or brought in again) hears of it when that one ends.
  auto arrived = entering ? lastShowOf_.find(entering.get()) : lastShowOf_.end();
  if (arrived != lastShowOf_.end() && arrived->second == showId) entering->viewDidAppear(animated);
}

void NavigationController::pushViewController(std::shared_ptr<ViewController> controller, bool animated) {
  if (!controller) return;
  std::shared_ptr<ViewController> leaving = stack_.empty() ? nullptr : stack_.back();
  controller->setNavigationController(this);
  stack_.push_back(std::move(controller));
  show(leaving, animated, Slide::Forward);
}

std::shared_ptr<ViewController> NavigationController::popViewController(bool animated) {
  if (stack_.size() < 2) return nullptr;
  std::shared_ptr<ViewController> leaving = stack_.back();
  stack_.pop_back();
  show(leaving, animated, Slide::Back);
  leaving->setNavigationController(nullptr);
  return leaving;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToViewController(ViewController* target,
                                                                                       bool animated) {
  auto found = std::find_if(stack_.begin(), stack_.end(), [target](const auto& c) { return c.get() == target; });
  if (found == stack_.end() || found + 1 == stack_.end()) return {};
  std::vector<std::shared_ptr<ViewController>> popped(found + 1, stack_.end());
  stack_.erase(found + 1, stack_.end());
  show(popped.back(), animated, Slide::Back);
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
  show(leaving, animated, Slide::Forward);
}

void NavigationController::updateNavigationBarItems() {
  const size_t count = stack_.size();
  bar_->showItems(count ? stack_.back()->title() : std::string(),
                  count > 1 ? std::optional<std::string>(stack_[count - 2]->title()) : std::nullopt);
}

void NavigationController::setNavigationBarHidden(bool hidden) {
  bar_->setHidden(hidden);
  if (isViewLoaded()) layoutTop();
}

void NavigationController::willRotateToInterfaceOrientation(InterfaceOrientation orientation, double duration) {
  if (ViewController* top = topViewController()) top->willRotateToInterfaceOrientation(orientation, duration);
}

}  // namespace hostkit
