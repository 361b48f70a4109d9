#ifndef PLATFORM_SDK_CONTROLLER_QLREGISTEREDBOUNDVIEWCONTROLLER_H
#define PLATFORM_SDK_CONTROLLER_QLREGISTEREDBOUNDVIEWCONTROLLER_H

#include <memory>
#include <string>
#include <vector>

#include "platform_sdk/Controller/QLBindingScreen.h"
#include "platform_sdk/Utils/QLJson.h"

// Registers a new platform account and moves the legacy game account onto it
// in one request, then signs in and closes. `flag` "1" (from the password
// check) goes back to that screen; any other flag closes the SDK window.
class QLRegisteredBoundViewController : public QLBindingScreen {
 public:
  static constexpr int kFailureAlertTag = 4000;

  void viewDidLoad() override;

  void registerAndBingAction();
  void clickBack() override;
  void alertViewClickedButtonAtIndex(int tag, int buttonIndex);

  std::string flag;
  std::string game_user;
  std::string game_password;
  QLDict dicUserInfo = QLDict::object();
  std::vector<std::shared_ptr<hostkit::TextField>> editFieldArray;
  std::shared_ptr<hostkit::Label> accountTextLabel;
  std::shared_ptr<hostkit::TextField> accountTextField;
  std::shared_ptr<hostkit::Label> instructionLabel;

 private:
  void doRegist();
  void doRegistFinish(QLHttpRequest& request);
  bool textFieldShouldReturn(hostkit::TextField& field);
};

#endif
