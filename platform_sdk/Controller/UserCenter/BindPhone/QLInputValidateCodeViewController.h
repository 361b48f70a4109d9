#ifndef PLATFORM_SDK_CONTROLLER_USERCENTER_BINDPHONE_QLINPUTVALIDATECODEVIEWCONTROLLER_H
#define PLATFORM_SDK_CONTROLLER_USERCENTER_BINDPHONE_QLINPUTVALIDATECODEVIEWCONTROLLER_H

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform_sdk/Controller/QLBaseViewController.h"
#include "platform_sdk/View/QLInputValidateView/QLInputValidateView.h"

// Where a code received by text message is typed. Kind 0 proves a password
// recovery and goes on to the reset; 1 binds a first phone and 2 a new one,
// then returns to where the binding started; 3 proves the bound phone before
// a change of number, then asks for the new one.
class QLInputValidateCodeViewController : public QLBaseViewController {
 public:
  uint64_t validateType = 0;
  std::optional<std::string> mobileNumber;
  std::optional<std::string> email;

  void viewDidLoad() override;
  void viewWillFirstAppear() override;

  void sendValidateCodeAction();
  void resendValidateCodeAction();
  void changeToEmail();
  void validateFinish(QLHttpRequest& request);
  void bindFinish(QLHttpRequest& request);
  void changeMobileChechkFinish(QLHttpRequest& request);
  void sendFinish(QLHttpRequest& request);

  std::shared_ptr<QLInputValidateView> validateView;

 private:
  void setInputValidateView();
  // The screen a finished binding returns to.
  hostkit::ViewController* returnTarget() const;
};

#endif
