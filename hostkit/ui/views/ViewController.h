#ifndef HOSTKIT_UI_VIEWCONTROLLER_H
#define HOSTKIT_UI_VIEWCONTROLLER_H

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hostkit/app/Application.h"
#include "hostkit/ui/views/View.h"

namespace hostkit {

class NavigationController;

// Owns one view, made on first use by loadView. Appearance calls come from
// whoever shows the controller (navigation, modal presentation).
class ViewController : public std::enable_shared_from_this<ViewController> {
 public:
  virtual ~ViewController() = default;

  std::shared_ptr<View> view();
  bool isViewLoaded() const { return view_ != nullptr; }

  // Once the view has been made, before it is first returned.
  virtual void viewDidLoad() {}
  virtual void viewWillAppear(bool /*animated*/) {}
  virtual void viewDidAppear(bool /*animated*/) {}
  virtual void viewWillDisappear(bool /*animated*/) {}
  virtual void viewDidDisappear(bool /*animated*/) {}

  static constexpr double kModalTransitionDuration = 0.3;

  // Modal presentation: the presented controller's view covers this one's.
  // Animated, on hostkit's clock, the view moves in from below under the
  // transition keyed "presentation", and leaves sliding down out of this
  // one's view from where it is drawn; the did-appear (the removal and
  // did-disappear) and `completion` follow once the slide is over. A
  // controller dismissed (presented again) before its slide ended hears no
  // did-appear (did-disappear) from it.
  void presentViewController(std::shared_ptr<ViewController> controller, bool animated,
                             std::function<void()> completion = {});
  void dismissViewController(bool animated, std::function<void()> completion = {});
  ViewController* presentedViewController() const { return presented_.get(); }
  ViewController* presentingViewController() const { return presenting_; }

  // Interface orientation masks, as the platform numbers them (1 << orientation).
  static constexpr unsigned kPortraitMask = 1u << 1, kUpsideDownMask = 1u << 2, kLandscapeRightMask = 1u << 3,
                            kLandscapeLeftMask = 1u << 4;
  static constexpr unsigned kLandscapeMask = kLandscapeRightMask | kLandscapeLeftMask;
  static constexpr unsigned kAllMask = kPortraitMask | kUpsideDownMask | kLandscapeMask;
  virtual unsigned supportedInterfaceOrientations() { return kPortraitMask; }
  virtual bool shouldAutorotateToInterfaceOrientation(InterfaceOrientation orientation) {
    return orientation == InterfaceOrientation::Portrait;
  }
  // Before the interface turns to `orientation` over `duration` seconds.
  virtual void willRotateToInterfaceOrientation(InterfaceOrientation /*orientation*/, double /*duration*/) {}
  // After it turned (the status bar shows the new orientation).
  virtual void didRotateFromInterfaceOrientation(InterfaceOrientation /*fromOrientation*/) {}

  // Child controllers: held by the parent, their views placed by it.
  void addChildViewController(std::shared_ptr<ViewController> child);
  void removeFromParentViewController();
  const std::vector<std::shared_ptr<ViewController>>& childViewControllers() const { return children_; }
  ViewController* parentViewController() const { return parent_; }

  NavigationController* navigationController() const;
  void setNavigationController(NavigationController* navigation) { navigation_ = navigation; }
  // What the bar of a navigation stack shows for this controller ("" for nothing).
  const std::string& title() const { return title_; }
  void setTitle(const std::string& title);

 protected:
  // Makes the view; the default is a plain view of the screen's size.
  virtual std::shared_ptr<View> loadView();

 private:
  std::shared_ptr<View> view_;
  std::string title_;
  std::shared_ptr<ViewController> presented_;
  ViewController* presenting_ = nullptr;
  // Presentations and dismissals of this controller so far: a slide's end
  // acts only when none followed it.
  unsigned modalMoves_ = 0;
  NavigationController* navigation_ = nullptr;
  std::vector<std::shared_ptr<ViewController>> children_;
  ViewController* parent_ = nullptr;
};

}  // namespace hostkit

#endif
