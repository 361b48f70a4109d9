#ifndef HOSTKIT_UI_NAVIGATIONCONTROLLER_H
#define HOSTKIT_UI_NAVIGATIONCONTROLLER_H

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "hostkit/ui/containers/NavigationBar.h"
#include "hostkit/ui/views/ViewController.h"

namespace hostkit {

// A stack of controllers; only the top one's view is shown, below the bar.
// An animated change slides the pages on hostkit's clock, as a phone does:
// the leaving page moves out to one side as the entering one comes in from
// the other (from the right for a push or a replace, from the left for a
// pop), under a bar that stays put, and the stack's view clips them while
// they move. The entering page's frame is its place at once; the leaving
// view goes (and the did-appear and did-disappear calls come) once the slide
// has been shown; a page that a later change moved hears them when that one
// ends. While pages slide the stack's view takes every finger itself: none
// reaches a page, nor what lies under the stack. A modal presented over the
// stack stays in front of the pages and the bar, and keeps its fingers.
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
  // The bar shows the top page's title and, over a pushed page, a back
  // control that pops it with a slide: set as the pages change, and again
  // when a page's title does.
  void updateNavigationBarItems();

 protected:
  std::shared_ptr<View> loadView() override;
  // After the stack's view was resized: the bar takes its width, the top
  // page the room under it.
  virtual void layoutBarAndTop();

 private:
  // Which way the pages move: forward brings the entering one in from the right.
  enum class Slide { Forward, Back };

  void show(const std::shared_ptr<ViewController>& leaving, bool animated, Slide slide);
  void finishShow(const std::shared_ptr<ViewController>& leaving, const std::shared_ptr<ViewController>& entering,
                  bool animated, unsigned showId);
  // The room the top page takes in `stack` (the stack's view): under the bar when it shows.
  Rect pageArea(const View& stack) const;
  void layoutTop();

  std::vector<std::shared_ptr<ViewController>> stack_;
  std::shared_ptr<NavigationBar> bar_ = std::make_shared<NavigationBar>();
  // Shows so far, and the last of them that moved each page (it ends that page's slide).
  unsigned shows_ = 0;
  std::map<const ViewController*, unsigned> lastShowOf_;
  // Slides still moving, and whether the stack's view clipped before the first of them.
  int slides_ = 0;
  bool clippedBeforeSlides_ = false;
};

}  // namespace hostkit

#endif
