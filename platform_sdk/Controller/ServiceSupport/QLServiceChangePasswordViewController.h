#ifndef PLATFORM_SDK_CONTROLLER_SERVICESUPPORT_QLSERVICECHANGEPASSWORDVIEWCONTROLLER_H
#define PLATFORM_SDK_CONTROLLER_SERVICESUPPORT_QLSERVICECHANGEPASSWORDVIEWCONTROLLER_H

#include "platform_sdk/Controller/QLBaseViewController.h"
#include "platform_sdk/Controller/ServiceSupport/QLTipsBlock.h"

// The manual change menu: the bound mobile or the bound e-mail, with a tip
// on what the service staff can and cannot do.
class QLServiceChangePasswordViewController : public QLBaseViewController {
 public:
  void viewDidLoad() override;
  void resetViews() override;

  void clickChangeMobile();
  void clickChangeEmail();

  QLTipsBlock tips;
};

#endif
