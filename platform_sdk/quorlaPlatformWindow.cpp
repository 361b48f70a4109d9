// The facade's openers: each shows one screen as the SDK window's whole stack.
#include <utility>

#include "platform_sdk/Controller/QLSDKWindow.h"
#include "platform_sdk/Controller/UserCenter/BindPhone/QLBindPhoneViewController.h"
#include "platform_sdk/Controller/UserCenter/Login/QLLoginViewController.h"
#include "platform_sdk/Controller/UserCenter/Login/QLRegisterViewController.h"
#include "platform_sdk/Controller/UserCenter/QLUserCenterMainViewController.h"
#include "platform_sdk/Model/SQLService/SQLService.h"
#include "platform_sdk/Model/User/QLUser.h"
#include "platform_sdk/Model/UserCenterModel/QLUserCenterManager.h"
#include "platform_sdk/quorlaPlatform.h"

// Opens the sign-in, register, phone binding and user center screens in the shared SDK window.
// Most openers build a controller and pass it to pushToController, while pushLoginView leaves the
// showing to the login controller. Phone binding also listens for its success notification, which
// leads to endBind and closes the platform. The user center goes through a manager whose two
// blocks choose between the login screen and the main screen.
void quorlaPlatform::pushToController(std::shared_ptr<hostkit::ViewController> screen) {
  QLSDKWindow::shared().pushToController(std::move(screen));
}

void quorlaPlatform::closePlatform() { QLSDKWindow::shared().closePlatform(); }

void quorlaPlatform::pushLoginView(const std::optional<std::string>& tips) {
  QLLoginViewController::showWithTips(tips);
}

// Returns the stored pid only when no email is stored or the stored one is empty. A pid that is
// present but empty comes back as an empty string, not as nullopt.
std::optional<std::string> quorlaPlatform::legacyPidWithoutEmail() const {
  auto email = SQLService::sharedInstance().searchList("email");
  if (email && !email->second.empty()) return std::nullopt;
  auto pid = SQLService::sharedInstance().searchList("pid");
  if (!pid) return std::nullopt;
  return pid->second;
}

void quorlaPlatform::pushToRegisterView() {
  onlyOnePlay = true;
  auto screen = std::make_shared<QLRegisterViewController>();
  screen->kestrumPID = legacyPidWithoutEmail();
  pushToController(screen);
}

void quorlaPlatform::pushToBindMobile() {
  onlyOnePlay = true;
  pushToController(QLBindPhoneViewController::offerAfterSignIn());
  // A nonzero id means an observer is already waiting, so opening the screen twice before a
  // success still runs endBind once per notification.
  if (!bindObserver_) {
    bindObserver_ = hostkit::NotificationCenter::defaultCenter().addObserver(
        "QLPhone_bind_success", std::function<void()>([this] { endBind(); }));
  }
}

void quorlaPlatform::endBind() {
  closePlatform();
  if (bindObserver_) hostkit::NotificationCenter::defaultCenter().removeObserver(bindObserver_);
  // Back to zero, so that the next pushToBindMobile registers again.
  bindObserver_ = 0;
}

void quorlaPlatform::pushToUserCenter() {
  onlyOnePlay = true;
  // The manager and its blocks are set up on the first call and reused afterwards.
  if (!userCenterManager) {
    userCenterManager = std::make_unique<QLUserCenterManager>();
    // The username and pid are read when the block runs, so the kept manager still passes on
    // current values.
    userCenterManager->loginBlock = [this] {
      auto screen = std::make_shared<QLLoginViewController>();
      screen->userName = QLUser::sharedPlatform().username;
      if (isAccountBind) screen->kestrumPID = legacyPidWithoutEmail();
      pushToController(screen);
    };
    userCenterManager->userCenterBlock = [this](const QLDict&) {
      pushToController(std::make_shared<QLUserCenterMainViewController>());
    };
  }
  userCenterManager->userCenter();
}
