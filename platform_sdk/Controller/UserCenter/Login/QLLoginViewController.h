#ifndef PLATFORM_SDK_CONTROLLER_USERCENTER_LOGIN_QLLOGINVIEWCONTROLLER_H
#define PLATFORM_SDK_CONTROLLER_USERCENTER_LOGIN_QLLOGINVIEWCONTROLLER_H

#include <memory>
#include <optional>
#include <string>

#include "hostkit/ui/text/TextInputs.h"
#include "hostkit/ui/views/Controls.h"
#include "platform_sdk/Controller/QLBaseViewController.h"
#include "platform_sdk/Controller/QLKeyboardAvoider.h"
#include "platform_sdk/Model/AccountSelector/QLAccountSelector.h"

// The platform's sign-in by account and password. Around it: remembered
// accounts to pick or forget, registering an account the server does not
// know, switching from this device's trial account, the links to
// registration and recovery, and after a sign-in the phone-binding offer.
// In the facade's bind mode any account name goes and the replies differ.
// Pushed from another SDK screen (`isPushFromSDK`) it only signs in and
// leaves the rest to that screen, which hears "QLLogin_success" or
// "QLChange_account".
class QLLoginViewController : public QLBaseViewController {
 public:
  static constexpr int kRegisterAlertTag = 4325;
  static constexpr int kContinueAlertTag = 2343;

  // Set by the opener before the push.
  std::optional<std::string> userName;
  std::optional<std::string> kestrumPID;
  std::optional<std::string> tipsMessage;
  bool isPushFromSDK = false;

  // Opens the login chain's guard and shows a new login screen with the tip
  // as the SDK window's only screen.
  static void showWithTips(const std::optional<std::string>& tips);

  bool isTestPlay = false;
  bool changeAccount = false;
  std::optional<std::string> is_old_user;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;

  void loginAction();
  void selectAccounts();
  void deleteAccount(const std::string& name);
  void registerAction();
  void forgetAction();
  void retrieveAccount();
  void switchAction();
  void backAction();
  void alertViewClickedButtonAtIndex(int tag, int buttonIndex);
  void loginFinish(QLHttpRequest& request);
  void registerFinish(QLHttpRequest& request);
  void finishDelteAccount(QLHttpRequest& request);
  void pushToBindMobile();
  void endBind();
  void setLogoImage();
  bool hasUserList() const;
  void hiddenKeyBoard();

  std::shared_ptr<hostkit::TextField> accountTextField;
  std::shared_ptr<hostkit::TextField> passWordTextField;
  std::shared_ptr<hostkit::Switch> switchButton;
  std::shared_ptr<hostkit::Button> accountListButton;
  std::shared_ptr<hostkit::ImageView> logoImageView;
  std::shared_ptr<hostkit::Button> loginButton;
  std::shared_ptr<hostkit::View> actionView;
  std::shared_ptr<QLAccountSelector> accountSelector;
  std::shared_ptr<QLKeyboardAvoider> keyboardAvoider;

 private:
  void setViews();
  void setLinks(double top, double width);
  void setVersionLabel(double top, double width);
  void sendLogin(bool continued);
  void sendRegister();
  void saveSignIn(const std::optional<QLDict>& record);
  void showAlert(int tag, const std::string& title, const std::string& message, const std::string& cancel,
                 const std::string& other);
  void showRegisterOffer();
  void showContinueAlert();
  void push(std::shared_ptr<hostkit::ViewController> screen);
  // The pid a first sign-in sends as "quick_pid", if any.
  std::optional<std::string> quickPid() const;
  bool bindObserved_ = false;
};

#endif
