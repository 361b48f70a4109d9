#ifndef HOSTKIT_UI_WEBVIEW_H
#define HOSTKIT_UI_WEBVIEW_H

#include <functional>
#include <string>

#include "hostkit/ui/containers/Scrollable.h"
#include "hostkit/ui/text/Font.h"
#include "hostkit/ui/views/View.h"

namespace hostkit {

// A web page view. Headless it loads nothing: it remembers the request and
// the test driver fires the load events. It draws the text of the HTML it
// was given, without an HTML engine (no styles, images or scripts); a page
// taller than the view scrolls.
class WebView : public View, public Scrollable {
 public:
  struct Delegate {
    std::function<void(WebView&)> didStartLoad;
    std::function<void(WebView&)> didFinishLoad;
  };
  using View::View;
  std::string className() const override { return "WebView"; }

  // A page from the address, or from HTML text (relative links resolved
  // against `baseURL`, none when empty); each replaces the other.
  void loadRequest(const std::string& url);
  void loadHTMLString(const std::string& html, const std::string& baseURL);
  const std::string& requestedURL() const { return url_; }
  const std::string& loadedHTML() const { return html_; }
  const std::string& baseURL() const { return baseURL_; }
  // What the page shows: the readable text of the HTML given ("" for an address).
  const std::string& shownText() const { return shownText_; }
  void drawContent(Canvas& canvas) const override;
  void setDelegate(Delegate delegate) { delegate_ = std::move(delegate); }
  // Told when a page fails to load.
  void setDidFailLoad(std::function<void(WebView&)> handler) { didFailLoad_ = std::move(handler); }
  bool scalesPageToFit() const { return scalesToFit_; }
  void setScalesPageToFit(bool on) { scalesToFit_ = on; }
  bool isScrollEnabled() const { return scrollEnabled_; }
  void setScrollEnabled(bool on) { scrollEnabled_ = on; }
  // How far the page is scrolled down, and the height of all of it.
  double contentOffsetY() const;
  double pageHeight() const;
  bool canScrollContent() const override;
  void scrollContentBy(double dx, double dy) override;

  // Page history, as the test driver sets it.
  bool canGoBack() const { return canGoBack_; }
  bool canGoForward() const { return canGoForward_; }
  void goBack() { ++backs_; }
  void goForward() { ++forwards_; }
  void reload() { ++reloads_; }
  int backCount() const { return backs_; }
  int forwardCount() const { return forwards_; }
  int reloadCount() const { return reloads_; }
  // Runs a script in the page: headless only "document.title" has an
  // answer (the driver's title); anything else gives "".
  std::string stringByEvaluatingJavaScript(const std::string& script) const;

  // Test driver: the page started or finished loading.
  void fireDidStartLoad();
  void fireDidFinishLoad();
  void fireDidFailLoad();
  void setPageState(const std::string& title, bool canGoBack, bool canGoForward);

 private:
  // The page's margin and type, as drawn.
  static constexpr double kPageMargin = 8;
  static Font pageFont() { return Font::system(16); }

  std::string url_;
  std::string html_;
  std::string baseURL_;
  std::string shownText_;
  Delegate delegate_;
  std::function<void(WebView&)> didFailLoad_;
  bool scalesToFit_ = false;
  bool scrollEnabled_ = true;
  double offsetY_ = 0;
  std::string title_;
  bool canGoBack_ = false;
  bool canGoForward_ = false;
  int backs_ = 0;
  int forwards_ = 0;
  int reloads_ = 0;
};

}  // namespace hostkit

#endif
