#ifndef HOSTKIT_UI_WEBVIEW_H
#define HOSTKIT_UI_WEBVIEW_H

#include <functional>
#include <string>

#include "hostkit/ui/View.h"

namespace hostkit {

// A web page view. Headless it loads nothing: it remembers the request and
// the test driver fires the load events.
class WebView : public View {
 public:
  struct Delegate {
    std::function<void(WebView&)> didStartLoad;
    std::function<void(WebView&)> didFinishLoad;
  };
  using View::View;
  std::string className() const override { return "WebView"; }

  void loadRequest(const std::string& url) { url_ = url; }
  const std::string& requestedURL() const { return url_; }
  void setDelegate(Delegate delegate) { delegate_ = std::move(delegate); }

  // Test driver: the page started or finished loading.
  void fireDidStartLoad();
  void fireDidFinishLoad();

 private:
  std::string url_;
  Delegate delegate_;
};

}  // namespace hostkit

#endif
