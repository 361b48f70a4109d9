#ifndef PLATFORM_SDK_CONTROLLER_USERCENTER_BINDPHONE_QLBINDPHONEVIEWCONTROLLER_H
#define PLATFORM_SDK_CONTROLLER_USERCENTER_BINDPHONE_QLBINDPHONEVIEWCONTROLLER_H

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "hostkit/ui/text/TextInputs.h"
#include "hostkit/ui/views/Controls.h"
#include "platform_sdk/Controller/QLBaseViewController.h"

// The number to bind to the signed-in account (bind type 0) or to bind in
// place of the confirmed old one (bind type 1); a code is sent to it and the
// captcha entry completes the binding. Opened after a sign-in, leaving it
// answers the opener with "QLPhone_bind_success" instead of going back.
class QLBindPhoneViewController : public QLBaseViewController {
 public:
  std::optional<std::string> tipsText;
  uint64_t bindType = 0;
  bool showFromLogin = false;

  // The first binding offered right after a sign-in, under "游戏".
  static std::shared_ptr<QLBindPhoneViewController> offerAfterSignIn();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillFirstAppear() override;
  void viewWillDisappear(bool animated) override;

  void getValidateCodeAction();
  void sendFinish(QLHttpRequest& request);
  void backAction();
  void hiddenKeyBoard();

  std::shared_ptr<hostkit::TextField> phoneTextField;
  std::shared_ptr<hostkit::Button> nextButton;

 private:
  void setViews();
  void textFieldDidChange();
};

#endif
