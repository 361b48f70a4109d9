#ifndef PLATFORM_SDK_CONTROLLER_SERVICESUPPORT_MYSERVICE_QLQUERYORDERVIEWCONTROLLER_H
#define PLATFORM_SDK_CONTROLLER_SERVICESUPPORT_MYSERVICE_QLQUERYORDERVIEWCONTROLLER_H

#include <memory>

#include "hostkit/ui/text/TextInputs.h"
#include "hostkit/ui/views/Controls.h"
#include "platform_sdk/Controller/QLBaseViewController.h"
#include "platform_sdk/Controller/QLKeyboardAvoider.h"

// Looks one customer-service ticket up by the code the appeal gave, exactly
// as typed, and opens its details. Needs no signed-in player.
class QLQueryOrderViewController : public QLBaseViewController {
 public:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // Builds the code field and the strip's two rules.
  void setInputView(hostkit::View& strip);
  // The button is enabled, with an orange title, while the field holds any text.
  void textFieldDidChange();
  void endEdit();
  void clickQueryButton();
  void endQueryOrder(QLHttpRequest& request);

  std::shared_ptr<hostkit::TextField> orderTextFiedld;
  std::shared_ptr<hostkit::Button> queryButton;
  std::shared_ptr<QLKeyboardAvoider> keyboardAvoider;
};

#endif
