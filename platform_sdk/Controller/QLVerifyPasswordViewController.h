#ifndef PLATFORM_SDK_CONTROLLER_QLVERIFYPASSWORDVIEWCONTROLLER_H
#define PLATFORM_SDK_CONTROLLER_QLVERIFYPASSWORDVIEWCONTROLLER_H

#include <string>

#include "platform_sdk/Controller/QLBindingScreen.h"
#include "platform_sdk/Utils/QLJson.h"

// Joins a legacy game account to the platform account of the same name once
// the player proves its password: check the password, bind, sign in, then
// phone binding or close. No way back. A player who does not own the platform
// account goes on to register-and-bind.
class QLVerifyPasswordViewController : public QLBindingScreen {
 public:
  void viewDidLoad() override;

  void accountBoundAction();
  void registerAction();
  void initRegisteredBoundViewController();
  void pushToBindMobile();
  void end_Bind();

  std::string userName;
  std::string userPassword;
  QLDict userInfo = QLDict::object();
  std::shared_ptr<hostkit::Label> accountLabel;
  std::shared_ptr<hostkit::Label> instructionLabel;
  std::shared_ptr<hostkit::Button> registerButton;

 private:
  void checkQuorlePass();
  void bindGameUser();
  void veskLogin();
  void checkQuorlePassFinish(QLHttpRequest& request);
  void bindGameUserFinish(QLHttpRequest& request);
  void veskLoginFinish(QLHttpRequest& request);
  void pushLogin(const std::optional<std::string>& name);
};

#endif
