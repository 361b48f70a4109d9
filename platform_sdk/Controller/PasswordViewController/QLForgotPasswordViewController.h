#ifndef PLATFORM_SDK_CONTROLLER_PASSWORDVIEWCONTROLLER_QLFORGOTPASSWORDVIEWCONTROLLER_H
#define PLATFORM_SDK_CONTROLLER_PASSWORDVIEWCONTROLLER_QLFORGOTPASSWORDVIEWCONTROLLER_H

#include <memory>
#include <optional>
#include <string>

#include "hostkit/ui/text/TextInputs.h"
#include "hostkit/ui/views/Controls.h"
#include "platform_sdk/Controller/QLBaseViewController.h"
#include "platform_sdk/Controller/QLKeyboardAvoider.h"

// The first step of a password recovery: the account as an e-mail address
// or a mobile number. An account with a bound phone gets a code there and
// goes on to the captcha entry; any other goes on to the recovery e-mail.
class QLForgotPasswordViewController : public QLBaseViewController {
 public:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  void nextAction();
  void checkFinish(QLHttpRequest& request);
  void sendFinish(QLHttpRequest& request);
  void hiddenKeyBoard();
  static bool isEmail(const std::string& text) { return text.find('@') != std::string::npos; }

  std::shared_ptr<hostkit::TextField> inputTextField;
  std::shared_ptr<hostkit::Button> nextButton;
  std::optional<std::string> email;
  std::optional<std::string> bindMobile;
  std::shared_ptr<QLKeyboardAvoider> keyboardAvoider;

 private:
  void textFieldDidChange();
};

#endif
