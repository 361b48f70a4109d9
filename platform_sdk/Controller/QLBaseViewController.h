#ifndef PLATFORM_SDK_CONTROLLER_QLBASEVIEWCONTROLLER_H
#define PLATFORM_SDK_CONTROLLER_QLBASEVIEWCONTROLLER_H

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hostkit/foundation/NotificationCenter.h"
#include "hostkit/ui/containers/NavigationController.h"
#include "hostkit/ui/containers/ScrollView.h"
#include "hostkit/ui/views/Control.h"
#include "platform_sdk/Model/NetWork/QLHttpRequest.h"
#include "platform_sdk/View/QLTopBarView/QLTopBarView.h"

// Every SDK screen: the window dimmed to 30 % black under one centred panel
// (the top bar with the screen's content), sized by device and orientation.
// Pending requests are cancelled when the screen is covered, removed or
// destroyed. Main thread only.
class QLBaseViewController : public hostkit::ViewController {
 public:
  QLBaseViewController() = default;
  ~QLBaseViewController() override;

  // The panel's frame for a device and layout.
  static hostkit::Rect panelFrame(bool landscape);
  // Landscape on a tablet with rotation on follows the status bar; otherwise
  // the facade's landscape flag.
  static bool isLandspace();
  // A phone (not a tablet) laid out in landscape.
  static bool isLandspacePhone();
  // How high the phone's keyboard stands over a screen (162 points in
  // landscape, 216 upright); 0 on a desktop, whose keyboard covers nothing.
  static double keyboardCover();

  void viewDidLoad() override;
  void setTopBar();
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  unsigned supportedInterfaceOrientations() override;
  bool shouldAutorotateToInterfaceOrientation(hostkit::InterfaceOrientation orientation) override;
  void willRotateToInterfaceOrientation(hostkit::InterfaceOrientation orientation, double duration) override;
  // Screens re-lay out their content here, after a rotation or on appearing.
  virtual void resetViews() {}
  // Screens that build their views on their first appearance do it here; it
  // runs once after the view loads, at the end of the first viewWillAppear.
  virtual void viewWillFirstAppear() {}
  // The top bar's back button: the previous screen.
  virtual void clickBack();
  bool prefersStatusBarHidden() const { return true; }

  // Toasts the first broken rule: "请输入密码", "密码不能少于6位" (UTF-16
  // units), "密码不能含有空格".
  bool checkPassWordString(const std::optional<std::string>& password);
  static bool hasSpaceChar(const std::string& text);
  // Background taps (behind the panel's content) run `action`; each call adds it again.
  void endEditWithTarget(std::function<void()> action);
  void setBackScrollView();
  // The bundle image of the base name, "2x" added on a double-density screen.
  static std::optional<std::string> getImage(const std::string& name);
  static void setButtonLeft(hostkit::Button& button, const std::optional<std::string>& title, double leftWidth);
  static void setButtonRight(hostkit::Button& button, const std::optional<std::string>& title, double rightWidth);
  void viewDidUnload();

  // Sends through the shared request layer and tracks the request; the
  // finish call reaches the screen only while it lives.
  template <class Screen>
  std::shared_ptr<QLHttpRequest> send(const std::string& url, const QLDict& body,
                                      void (Screen::*finish)(QLHttpRequest&));
  // Drops a finished request from requestArray.
  void forgetRequest(const QLHttpRequest& request);
  // Observes until the screen is destroyed.
  void observe(const std::string& name, std::function<void(const hostkit::Notification&)> observer);
  void stopObserving(const std::string& name);
  // Text edits call `changed` until stopObservingTextChanges; screens follow
  // them only while shown.
  void observeTextChanges(std::function<void()> changed);
  void stopObservingTextChanges();

  std::shared_ptr<QLTopBarView> topBarView;
  std::shared_ptr<hostkit::ScrollView> backScrollView;
  std::optional<std::string> backTitle;
  std::vector<std::shared_ptr<QLHttpRequest>> requestArray;
  std::shared_ptr<hostkit::Control> backViewTouchControl;
  std::shared_ptr<hostkit::Control> backScrollViewTouch;
  hostkit::Size screenSize;

 protected:
  std::shared_ptr<hostkit::View> loadView() override;
  // Where a selection sheet opens over the panel: 20 points in from each
  // side, 260 high (520 on a tablet).
  hostkit::Rect selectionSheetFrame() const;
  void cancelRequests();

 private:
  std::shared_ptr<QLHttpRequest> sendTracked(const std::string& url, const QLDict& body,
                                             QLHttpRequest::Finish finish);
  std::vector<std::pair<std::string, hostkit::NotificationCenter::Token>> observers_;
  bool isFirstLoad = false;
};

// The SDK's navigation stack, bar hidden; turns by the facade's landscape flag
// and passes rotation on to the top screen.
class QLBaseNavigationViewController : public hostkit::NavigationController {
 public:
  explicit QLBaseNavigationViewController(std::shared_ptr<hostkit::ViewController> root);
  unsigned supportedInterfaceOrientations() override;
  bool shouldAutorotateToInterfaceOrientation(hostkit::InterfaceOrientation orientation) override;
};

template <class Screen>
std::shared_ptr<QLHttpRequest> QLBaseViewController::send(const std::string& url, const QLDict& body,
                                                          void (Screen::*finish)(QLHttpRequest&)) {
  std::weak_ptr<Screen> weak = std::static_pointer_cast<Screen>(shared_from_this());
  return sendTracked(url, body, [weak, finish](QLHttpRequest& request) {
    if (auto screen = weak.lock()) ((*screen).*finish)(request);
  });
}

#endif
