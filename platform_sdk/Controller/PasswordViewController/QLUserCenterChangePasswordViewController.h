#ifndef PLATFORM_SDK_CONTROLLER_PASSWORDVIEWCONTROLLER_QLUSERCENTERCHANGEPASSWORDVIEWCONTROLLER_H
#define PLATFORM_SDK_CONTROLLER_PASSWORDVIEWCONTROLLER_QLUSERCENTERCHANGEPASSWORDVIEWCONTROLLER_H

#include <memory>

#include "hostkit/ui/text/TextInputs.h"
#include "platform_sdk/Controller/QLBaseViewController.h"
#include "platform_sdk/Controller/QLKeyboardAvoider.h"

// A signed-in player's password change: the old password once, the new one
// twice, sent with the session's cookie. The session and the device's
// records stay as they are.
class QLUserCenterChangePasswordViewController : public QLBaseViewController {
 public:
  void viewDidLoad() override;

  void changePassword();
  void changePassWordFinish(QLHttpRequest& request);
  // Drops the keyboard and the content shift at once.
  void endEdit();

  std::shared_ptr<hostkit::TextField> oldPasswordTextField;
  std::shared_ptr<hostkit::TextField> currentPasswordTextField;
  std::shared_ptr<hostkit::TextField> repeatNewPasswordField;
  std::shared_ptr<QLKeyboardAvoider> keyboardAvoider;
};

#endif
