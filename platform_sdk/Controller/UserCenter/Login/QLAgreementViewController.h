#ifndef PLATFORM_SDK_CONTROLLER_USERCENTER_LOGIN_QLAGREEMENTVIEWCONTROLLER_H
#define PLATFORM_SDK_CONTROLLER_USERCENTER_LOGIN_QLAGREEMENTVIEWCONTROLLER_H

#include <memory>
#include <optional>
#include <string>

#include "hostkit/ui/views/WebView.h"
#include "platform_sdk/Controller/QLBaseViewController.h"

// One of the platform's two agreements, a local page of the SDK's bundle:
// "server_agreement" shows the service agreement, anything else the
// privacy agreement. Sends nothing.
class QLAgreementViewController : public QLBaseViewController {
 public:
  std::optional<std::string> agreementType;

  void viewDidLoad() override;
  void backAction();
  hostkit::WebView& webView() const { return *webView_; }

 private:
  std::shared_ptr<hostkit::WebView> webView_;
};

#endif
