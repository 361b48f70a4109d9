#ifndef CLIENT_SDK_VIEW_CRVWEBVIEW_H
#define CLIENT_SDK_VIEW_CRVWEBVIEW_H

#include <cstdint>
#include <memory>
#include <string>

#include "hostkit/app/RunLoop.h"
#include "hostkit/ui/views/Controls.h"
#include "hostkit/ui/views/WebView.h"
#include "hostkit/ui/views/Window.h"

// Opens web addresses: type 3 in the in-app browser (header, tool bar,
// swipes and a pan that shows or hides the bar), type 2 in the system
// browser, type 0 as a full-screen page over the game, any other type as
// a page inset by 5 % on each side. Main thread only.
class CRVWebView {
 public:
  static constexpr std::int64_t kTypeFullScreen = 0;
  static constexpr std::int64_t kTypeSystemBrowser = 2;
  static constexpr std::int64_t kTypeBrowser = 3;
  static constexpr double kTimerInterval = 0.2;
  static constexpr double kBarAnimation = 0.8;

  static CRVWebView& loadWebView();

  void loadUrl(const std::string& url, std::int64_t type);
  // Builds and shows the in-app browser; one already open is closed first.
  void initWebViewWithUrl(const std::string& url);

  // The browser's actions.
  void backtoGame();
  void refreshWebView();
  void goToNextWebView();     // back
  void goToForwardWebView();  // forward
  void SwipeGestureRecognizerleft();
  void SwipeGestureRecognizerright();
  void touchUpAndDown(hostkit::GestureRecognizer& pan);
  void beginLoading();
  // Removes the overlay page that `page` is.
  void closeWebView(hostkit::View* page);

  static std::string imageInBundleWithName(const std::string& name);

  // The browser's parts while it is open (null otherwise).
  hostkit::WebView* crvWebView() const { return webView_.get(); }
  hostkit::View* headView() const { return headView_.get(); }
  hostkit::View* bottomView() const { return bottomView_.get(); }
  hostkit::Label* title() const { return title_.get(); }
  hostkit::Button* forward() const { return forward_.get(); }
  hostkit::Button* goback() const { return goback_.get(); }
  bool isTimerRunning() const { return loadTimer_ != 0; }
  const std::string& urlString() const { return urlString_; }

 private:
  CRVWebView() = default;
  void buildHeader(double w);
  void buildBottomBar(double w, double h);
  void showOverlay(const std::string& url, std::int64_t type);

  hostkit::Window* webWindows_ = nullptr;
  std::shared_ptr<hostkit::View> headView_;
  std::shared_ptr<hostkit::View> bottomView_;
  std::shared_ptr<hostkit::WebView> webView_;
  std::shared_ptr<hostkit::Label> title_;
  std::shared_ptr<hostkit::Button> forward_;
  std::shared_ptr<hostkit::Button> goback_;
  std::string urlString_;
  hostkit::RunLoop::TimerId loadTimer_ = 0;
};

#endif
