/*
 * Keeps a page as either an address or HTML text, and derives its height and scroll range from the
 * text extracted from that HTML. Loading only stores state and resets the scroll; the load events,
 * title and history flags come from separate calls. The height is measured on each call, so it
 * follows a changed frame.
 */
#include "hostkit/ui/views/WebView.h"

#include <algorithm>
#include "hostkit/ui/text/PageText.h"
#include "hostkit/ui/text/TextMeasure.h"

namespace hostkit {

void WebView::loadRequest(const std::string& url) {
  url_ = url;
  html_.clear();
  baseURL_.clear();
  shownText_.clear();
  offsetY_ = 0;
  setNeedsDisplay();
}

void WebView::loadHTMLString(const std::string& html, const std::string& baseURL) {
  url_.clear();
  html_ = html;
  baseURL_ = baseURL;
  shownText_ = pageText(html);
  offsetY_ = 0;
  setNeedsDisplay();
}

double WebView::pageHeight() const {
  if (shownText_.empty()) return 0;
  const double width = std::max(0.0, frame().width - 2 * kPageMargin);
  // A frame 320 wide leaves 304 for text; text 100 high then gives a page of 116.
  return TextMeasure::measure(shownText_, pageFont(), Size{width, 1e9}, LineBreak::ByWord).height + 2 * kPageMargin;
}

double WebView::contentOffsetY() const { return offsetWithin(offsetY_, pageHeight(), frame().height); }

bool WebView::canScrollContent() const { return scrollEnabled_ && pageHeight() > frame().height; }

void WebView::scrollContentBy(double, double dy) {
  const double height = pageHeight();
  // The stored offset is fitted first, so dy moves from the offset contentOffsetY reports, even
  // after a resize.
  offsetY_ = offsetWithin(offsetWithin(offsetY_, height, frame().height) + dy, height, frame().height);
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
