/*
 * Shows one of two bundled HTML pages below the header, with the title and the page both chosen by
 * agreementType when the view loads.
 */
#include "platform_sdk/Controller/UserCenter/Login/QLAgreementViewController.h"

#include <fstream>
#include <sstream>

#include "platform_sdk/Utils/QLExtensions.h"
#include "platform_sdk/Utils/QLUtility.h"

namespace {

// The page's text, or "" when the bundle lacks it or it cannot be read.
std::string bundlePage(const std::string& name) {
  std::ifstream file(QLUtility::frameworkBundle() + "/" + name + ".html", std::ios::binary);
  if (!file) return "";
  std::ostringstream text;
  text << file.rdbuf();
  // A read that breaks off yields no text rather than half a page.
  return file.bad() ? "" : text.str();
}

}  // namespace

void QLAgreementViewController::viewDidLoad() {
  QLBaseViewController::viewDidLoad();
  // An unset type compares unequal to the name, so it also selects the privacy page.
  const bool service = agreementType == std::optional<std::string>("server_agreement");
  const hostkit::Rect panel = topBarView->bounds();
  webView_ = std::make_shared<hostkit::WebView>(
      hostkit::Rect{0, QLTopBarView::kHeaderHeight, panel.width, panel.height - QLTopBarView::kHeaderHeight});
  webView_->setAutoresizingMask(hostkit::kFlexibleWidth | hostkit::kFlexibleHeight);
  webView_->setBackgroundColor(ql::rgb(246, 246, 246));
  topBarView->addSubview(webView_);
  // Keeps the header and its buttons above the web view.
  topBarView->sendSubviewToBack(webView_.get());
  topBarView->setTitleWithString(service ? "服务协议" : "用户隐私和保护协议");
  topBarView->setLeftButtonWithTitle("返回", [this] { backAction(); });
  webView_->loadHTMLString(bundlePage(service ? "agreement" : "agreement2"), "");
}

void QLAgreementViewController::backAction() {
  // Does nothing when the screen is not in a navigation stack.
  if (navigationController()) navigationController()->popViewController(true);
}
