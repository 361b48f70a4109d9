#include "hostkit/ui/views/WebView.h"

#include "hostkit/ui/text/PageText.h"

namespace hostkit {

void WebView::loadRequest(const std::string& url) {
  url_ = url;
  html_.clear();
  baseURL_.clear();
  shownText_.clear();
  setNeedsDisplay();
}

void WebView::loadHTMLString(const std::string& html, const std::string& baseURL) {
  url_.clear();
  html_ = html;
  baseURL_ = baseURL;
  shownText_ = pageText(html);
  setNeedsDisplay();
}

void WebView::fireDidStartLoad() {
  if (delegate_.didStartLoad) delegate_.didStartLoad(*this);
}

void WebView::fireDidFinishLoad() {
  if (delegate_.didFinishLoad) delegate_.didFinishLoad(*this);
}

void WebView::fireDidFailLoad() {
  if (didFailLoad_) didFailLoad_(*this);
}

void WebView::setPageState(const std::string& title, bool canGoBack, bool canGoForward) {
  title_ = title;
  canGoBack_ = canGoBack;
  canGoForward_ = canGoForward;
}

std::string WebView::stringByEvaluatingJavaScript(const std::string& script) const {
  return script == "document.title" ? title_ : "";
}

}  // namespace hostkit
