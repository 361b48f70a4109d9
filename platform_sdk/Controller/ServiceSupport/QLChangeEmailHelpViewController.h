#ifndef PLATFORM_SDK_CONTROLLER_SERVICESUPPORT_QLCHANGEEMAILHELPVIEWCONTROLLER_H
#define PLATFORM_SDK_CONTROLLER_SERVICESUPPORT_QLCHANGEEMAILHELPVIEWCONTROLLER_H

#include <cstdint>
#include <memory>

#include "hostkit/ui/views/Controls.h"
#include "platform_sdk/Controller/ServiceSupport/QLFormOpenerViewController.h"
#include "platform_sdk/Controller/ServiceSupport/QLTipsBlock.h"

// How to change the bound e-mail. Explanation mode (0) leads to the
// confirmation mode (1), whose button opens the customer-service form "3".
class QLChangeEmailHelpViewController : public QLFormOpenerViewController {
 public:
  void viewDidLoad() override;
  void viewWillFirstAppear() override;
  void resetViews() override;

  void clickChangeEmail();

  std::uint64_t changEmailType = 0;
  std::shared_ptr<hostkit::View> tipsBackView;
  std::shared_ptr<hostkit::Button> confirmButton;
  QLTipsBlock tips;
};

#endif
