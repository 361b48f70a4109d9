#ifndef PLATFORM_SDK_CONTROLLER_PASSWORDVIEWCONTROLLER_QLCHANGEPASSWORDVIEWCONTROLLER_H
#define PLATFORM_SDK_CONTROLLER_PASSWORDVIEWCONTROLLER_QLCHANGEPASSWORDVIEWCONTROLLER_H

#include <memory>
#include <optional>
#include <string>

#include "hostkit/ui/text/TextInputs.h"
#include "platform_sdk/Controller/QLBaseViewController.h"
#include "platform_sdk/Controller/QLKeyboardAvoider.h"

// The last step of a recovery by phone: the new password twice, sent with
// the reset token; success goes back to the stack's first screen. The
// password is kept nowhere on the device.
class QLChangePassWordViewController : public QLBaseViewController {
 public:
  std::optional<std::string> phoneNum;
  std::optional<std::string> passwordToken;
  std::optional<std::string> email;

  void viewDidLoad() override;
  void viewWillFirstAppear() override;

  void changePasswordAction();
  void resetFinish(QLHttpRequest& request);
  void hiddenKeyBoard();

  std::shared_ptr<hostkit::TextField> currentPasswordTextField;
  std::shared_ptr<hostkit::TextField> repeatPasswordTextField;
  std::shared_ptr<QLKeyboardAvoider> keyboardAvoider;

 private:
  void setViews();
};

#endif
