#ifndef PLATFORM_SDK_CONTROLLER_SERVICESUPPORT_RETRIEVEACCOUNT_QLRETRIEVEACCOUNTVIEWCONTROLLER_H
#define PLATFORM_SDK_CONTROLLER_SERVICESUPPORT_RETRIEVEACCOUNT_QLRETRIEVEACCOUNTVIEWCONTROLLER_H

#include "platform_sdk/Controller/ServiceSupport/QLFormOpenerViewController.h"
#include "platform_sdk/Controller/ServiceSupport/QLTipsBlock.h"

// For a player who forgot the account name: a tip on the ways back and the
// manual retrieval, the customer-service form "1".
class QLRetrieveAccountViewController : public QLFormOpenerViewController {
 public:
  void viewDidLoad() override;
  void resetViews() override;

  void clickService();

  QLTipsBlock tips;
};

#endif
