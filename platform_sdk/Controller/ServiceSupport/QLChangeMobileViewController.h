#ifndef PLATFORM_SDK_CONTROLLER_SERVICESUPPORT_QLCHANGEMOBILEVIEWCONTROLLER_H
#define PLATFORM_SDK_CONTROLLER_SERVICESUPPORT_QLCHANGEMOBILEVIEWCONTROLLER_H

#include "platform_sdk/Controller/ServiceSupport/QLFormOpenerViewController.h"
#include "platform_sdk/Controller/ServiceSupport/QLSignInGate.h"
#include "platform_sdk/Controller/ServiceSupport/QLTipsBlock.h"

// How to change the bound mobile: by a code sent to the old number (signed
// in, with a number bound) or by the customer-service form "2".
class QLChangeMobileViewController : public QLFormOpenerViewController {
 public:
  void viewDidLoad() override;
  void resetViews() override;

  void clickCustomChangeMobile();
  void clickServiceChangeMobile();
  // The player's details, fetched quietly before the phone-change check.
  void getUserInfo();
  void getUserInfoFinish(QLHttpRequest& request);
  // The code check of the bound number, or "您还没有绑定手机" without one.
  void pushValidateController();

  QLTipsBlock tips;

 private:
  QLSignInGate gate_{*this};
};

#endif
