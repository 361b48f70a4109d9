#ifndef HOSTKIT_UI_NAVIGATIONCONTROLLER_H
#define HOSTKIT_UI_NAVIGATIONCONTROLLER_H

#include <memory>
#include <optional>
#include <vector>

#include "hostkit/ui/views/ViewController.h"

namespace hostkit {

// The bar above a navigation stack; a tint of none is the default look.
class NavigationBar : public View {
 public:
  std::string className() const override { return "NavigationBar"; }
  const std::optional<Color>& tintColor() const { return tint_; }
  void setTintColor(std::optional<Color> tint) {
    tint_ = tint;
    setNeedsDisplay();
  }
  void drawContent(Canvas& canvas) const override;

 private:
  std::optional<Color> tint_;
};

// A stack of controllers; only the top one's view is shown, below the bar.
// Animated changes run the transition keyed "navigation" on hostkit's clock:
// the new top's view is in place at once, and the leaving view goes (and the
// did-appear and did-disappear calls come) once the transition has been shown.
class NavigationController : public ViewController {
 public:
  static constexpr double kBarHeight = 44;
  static constexpr double kTransitionDuration = 0.35;

  explicit NavigationController(std::shared_ptr<ViewController> root);
  ~NavigationController() override;

  void pushViewController(std::shared_ptr<ViewController> controller, bool animated);
  // Pops the top controller unless it is the only one; returns it (or null).
  std::shared_ptr<ViewController> popViewController(bool animated);
  // Pops every controller above `target` (which must be on the stack) and
  // returns them, bottom first; nothing when it is not there or on top.
  std::vector<std::shared_ptr<ViewController>> popToViewController(ViewController* target, bool animated);
  std::vector<std::shared_ptr<ViewController>> popToRootViewController(bool animated);
  void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated);
  const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return stack_; }
  ViewController* topViewController() const { return stack_.empty() ? nullptr : stack_.back().get(); }

  // Passed on to the top controller.
  void willRotateToInterfaceOrientation(InterfaceOrientation orientation, double duration) override;

  bool isNavigationBarHidden() const { return bar_->isHidden(); }
  void setNavigationBarHidden(bool hidden);
  NavigationBar& navigationBar() { return *bar_; }

 protected:
  std::shared_ptr<View> loadView() override;
  // After the stack's view was resized: the bar takes its width, the top
  // page the room under it.
  virtual void layoutBarAndTop();

 private:
  void show(const std::shared_ptr<ViewController>& leaving, bool animated, const char* from);
  void finishShow(const std::shared_ptr<ViewController>& leaving, const std::shared_ptr<ViewController>& entering,
                  bool animated);
  void layoutTop();

  std::vector<std::shared_ptr<ViewController>> stack_;
  std::shared_ptr<NavigationBar> bar_ = std::make_shared<NavigationBar>();
};

}  // namespace hostkit

#endif
