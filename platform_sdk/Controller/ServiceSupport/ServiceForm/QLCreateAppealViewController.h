#ifndef PLATFORM_SDK_CONTROLLER_SERVICESUPPORT_SERVICEFORM_QLCREATEAPPEALVIEWCONTROLLER_H
#define PLATFORM_SDK_CONTROLLER_SERVICESUPPORT_SERVICEFORM_QLCREATEAPPEALVIEWCONTROLLER_H

#include <memory>
#include <optional>
#include <string>

#include "hostkit/ui/views/Controls.h"
#include "platform_sdk/Controller/QLBaseViewController.h"

// Confirms an accepted appeal with its ticket code, which "复制" puts on the
// pasteboard. Back returns past the form to the screen that opened it. The
// form sets appealCode before the push. Main thread only.
class QLCreateAppealViewController : public QLBaseViewController {
 public:
  void viewDidLoad() override;
  void viewWillFirstAppear() override;

  void clickBack() override;
  void clickCopyButton();

  std::optional<std::string> appealCode;

  std::shared_ptr<hostkit::Label> codeLabel;
  // Hidden when the server gave no code: there is nothing to copy.
  std::shared_ptr<hostkit::Button> copyButton;

 private:
  void setViews();
};

#endif
