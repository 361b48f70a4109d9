/*
 * Declares the registration screen, whose opener may supply a pid and whose controls stay null
 * until viewDidLoad has built them. From there clickRegister reads the fields and registerFinish
 * takes the reply.
 */
#ifndef PLATFORM_SDK_CONTROLLER_USERCENTER_LOGIN_QLREGISTERVIEWCONTROLLER_H
#define PLATFORM_SDK_CONTROLLER_USERCENTER_LOGIN_QLREGISTERVIEWCONTROLLER_H

#include <memory>
#include <optional>
#include <string>

#include "hostkit/ui/text/TextInputs.h"
#include "hostkit/ui/views/Control.h"
#include "hostkit/ui/views/Controls.h"
#include "platform_sdk/Controller/QLBaseViewController.h"
#include "platform_sdk/Controller/QLKeyboardAvoider.h"
#include "platform_sdk/Model/AccountSelector/QLAccountSelector.h"

// Registers a platform account: an e-mail address, a password and the
// player's true name and identity document. Success signs the account in,
// remembers its name and closes the SDK window.
class QLRegisterViewController : public QLBaseViewController {
 public:
  // Counts only from two characters on, and is read when the form is submitted, so it must be set
  // by then.
  std::optional<std::string> kestrumPID;
  // Worked out anew in viewDidLoad from the stored user; a value set earlier does not last.
  bool isTestPlay = false;

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void resetViews() override;

  void clickRegister();
  void registerFinish(QLHttpRequest& request);
  void selectzhengjianType();
  void showAgreementAction(const std::string& agreementType);
  void clickBack() override;
  void clickSwitch();
  void hiddenKeyBoard();

  std::shared_ptr<hostkit::TextField> accountTextField;
  std::shared_ptr<hostkit::TextField> passWordTextField;
  std::shared_ptr<hostkit::TextField> tureNameTextField;
  std::shared_ptr<hostkit::TextField> zhengJianTextField;
  std::shared_ptr<hostkit::TextField> zhengJianNumTextField;
  std::shared_ptr<hostkit::Button> zhengjianTypeButton;
  std::shared_ptr<hostkit::Switch> switchButton;
  std::shared_ptr<hostkit::Button> registerButton;
  // Both links stay null unless isShowQL was set when the views were built.
  std::shared_ptr<hostkit::Button> agreementButton;
  std::shared_ptr<hostkit::Button> agreementButton2;
  std::shared_ptr<QLZhenjianSelector> zhengjianSelector;
  // Counts from 0 and is sent plus one; it must change together with the text of
  // zhengJianTextField.
  unsigned zhengJianTextTag = 0;
  std::shared_ptr<QLKeyboardAvoider> keyboardAvoider;

 private:
  void setViews();
  // Shows the first problem as a toast and returns false.
  bool checkInput();
};

#endif
