/*
 * Puts a web page with a close button over the root window. The page's load callbacks and the
 * button share one delegate, which holds no pointer back to them, so ownership forms no cycle;
 * closing detaches the page from its parent.
 */
#include "Classes/platform/GeneralWebViewDelegate.h"

#include <cmath>
#include <memory>

#include "hostkit/device/Device.h"
#include "hostkit/foundation/SystemLog.h"
#include "hostkit/ui/views/RootWindow.h"

const char kWebViewCloseImage[] = "weibo/close.png";

void GeneralWebViewDelegate::webViewDidStartLoad(hostkit::WebView&) {
  hostkit::systemLogLine("===webViewDidStartLoad===");
}

void GeneralWebViewDelegate::webViewDidFinishLoad(hostkit::WebView&) {
  hostkit::systemLogLine("===webViewDidFinishLoad===");
}

void GeneralWebViewDelegate::closeWebView(hostkit::Button& button) {
  // The button was added to the page, so its superview is the page itself. A button without a
  // parent closes nothing.
  if (hostkit::View* page = button.superview()) page->removeFromSuperview();
  hostkit::systemLogLine("close webview");
}

void showGeneralWebView(const std::string& url) {
  const hostkit::DeviceFacts& screen = hostkit::Device::shared().facts();
  double width = std::trunc(screen.screenWidth);
  auto page = std::make_shared<hostkit::WebView>(hostkit::Rect{0, 0, width, std::trunc(screen.screenHeight)});
  page->loadRequest(url);
  auto delegate = std::make_shared<GeneralWebViewDelegate>();
  page->setDelegate({[delegate](hostkit::WebView& v) { delegate->webViewDidStartLoad(v); },
                     [delegate](hostkit::WebView& v) { delegate->webViewDidFinishLoad(v); }});
  // A 30 by 30 square in the top right corner: a page 320 wide puts its left edge at 290.
  auto close = std::make_shared<hostkit::Button>(hostkit::Rect{width - 30, 0, 30, 30});
  close->setImage(kWebViewCloseImage);
  close->addTarget([delegate](hostkit::Button& b) { delegate->closeWebView(b); });
  page->addSubview(close);
  // Without a root window the page is not added to anything and so is not shown.
  if (hostkit::Window* root = hostkit::applicationRootWindow()) root->addSubview(page);
}
