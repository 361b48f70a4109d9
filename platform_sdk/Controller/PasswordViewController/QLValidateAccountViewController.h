#ifndef PLATFORM_SDK_CONTROLLER_PASSWORDVIEWCONTROLLER_QLVALIDATEACCOUNTVIEWCONTROLLER_H
#define PLATFORM_SDK_CONTROLLER_PASSWORDVIEWCONTROLLER_QLVALIDATEACCOUNTVIEWCONTROLLER_H

#include <memory>
#include <optional>
#include <string>

#include "hostkit/ui/views/Controls.h"
#include "platform_sdk/Controller/QLBaseViewController.h"

// Recovery by e-mail: shows the address and has the server mail it a
// recovery link; success goes back to the stack's first screen. The address
// is not checked here: each tap sends it as it is (empty without one) and
// the server's answer is the word the player gets.
class QLValidateAccountViewController : public QLBaseViewController {
 public:
  std::optional<std::string> validateAddress;

  void viewDidLoad() override;
  void viewWillFirstAppear() override;

  void sendValidateAction();
  void sendFinish(QLHttpRequest& request);

  std::shared_ptr<hostkit::Label> emailLabel;

 private:
  void setViews();
};

#endif
