#ifndef PLATFORM_SDK_CONTROLLER_SERVICESUPPORT_QLCHANGEPASSWORDHELPVIEWCONTROLLER_H
#define PLATFORM_SDK_CONTROLLER_SERVICESUPPORT_QLCHANGEPASSWORDHELPVIEWCONTROLLER_H

#include "platform_sdk/Controller/QLBaseViewController.h"
#include "platform_sdk/Controller/ServiceSupport/QLSignInGate.h"

// How to change the password: with the old one (signed in), by self-service
// recovery, or through the manual change of the bound mobile or e-mail.
class QLChangePasswordHelpViewController : public QLBaseViewController {
 public:
  void viewDidLoad() override;

  void clickCustomChangePassword();
  void clickRetrivePassword();
  void clickChangeEmailOrMobile();

 private:
  QLSignInGate gate_{*this};
};

#endif
