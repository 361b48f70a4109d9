/*
 * Runs a chain of three requests: check the platform password, bind the game account, then log in.
 * Each finish handler starts the next step or leaves the chain for the registration screen, the
 * login screen or another try here. The opener supplies userName and userPassword, the legacy
 * credentials, before the view loads; the platform password is read from the text field whenever a
 * step needs it. After login the screen either offers phone binding or closes the SDK window.
 */
#include "platform_sdk/Controller/QLVerifyPasswordViewController.h"

#include "platform_sdk/Controller/QLRegisteredBoundViewController.h"
#include "platform_sdk/Controller/QLSDKWindow.h"
#include "platform_sdk/Controller/QLScreenReplies.h"
#include "platform_sdk/Controller/UserCenter/BindPhone/QLBindPhoneViewController.h"
#include "platform_sdk/Controller/UserCenter/Login/QLLoginViewController.h"
#include "platform_sdk/Model/Platform/QLPlatformSession.h"
#include "platform_sdk/Model/Platform/QLPlatformSettings.h"
#include "platform_sdk/Utils/QLExtensions.h"
#include "platform_sdk/Utils/QLUtility.h"

namespace {

const hostkit::Font kMedium14{"STHeitiSC-Medium", 14};
const hostkit::Font kMedium16{"STHeitiSC-Medium", 16};

// Whether the exchange brought a reply at all.
bool answered(const QLHttpRequest& request) { return !request.result().empty(); }

}  // namespace

void QLVerifyPasswordViewController::viewDidLoad() {
  QLBindingScreen::viewDidLoad();
  topBarView->setTitleWithString("验证密码");
  topBarView->hideLeftButton();
  buildPanel(180, "验证沃岚账号密码，成功后可将账号绑定至沃岚账号。");
  const double width = headerView->frame().width;
  accountLabel = std::make_shared<hostkit::Label>(hostkit::Rect{kMargin, 78, width - 2 * kMargin, 22});
  // Read once while the view is built, so a userName set later would not show; an empty one leaves
  // the caption alone.
  accountLabel->setText(userName.empty() ? "沃岚账号" : "沃岚账号  " + userName);
  accountLabel->setTextColor(ql::colorWithHexString("ff6600"));
  accountLabel->setFont(kMedium16);
  headerView->addSubview(accountLabel);
  passwordTextField = addField(112, "密码", "请输入密码", passwordTextLabel);
  passwordTextField->setKeyboardType(hostkit::KeyboardType::ASCIICapable);
  std::weak_ptr<QLVerifyPasswordViewController> weak =
      std::static_pointer_cast<QLVerifyPasswordViewController>(shared_from_this());
  // The field keeps this callback and the screen keeps the field, so the capture is weak to avoid
  // a cycle.
  passwordTextField->setShouldReturn([weak](hostkit::TextField&) {
    if (auto screen = weak.lock()) {
      screen->hiddenKeyBoard();
      screen->accountBoundAction();
    }
    return true;
  });
  addSwitch(112);
  addBindButton(260, "绑定");
  bindButton->addTarget(weak.lock(), &QLVerifyPasswordViewController::accountBoundAction);

  instructionLabel = std::make_shared<hostkit::Label>(hostkit::Rect{kMargin, 312, width - 90, 20});
  instructionLabel->setText("若此沃岚账号不是您本人所有，请点击");
  instructionLabel->setTextColor(ql::colorWithHexString("cccccc"));
  instructionLabel->setFont(kMedium14);
  backScrollView->addSubview(instructionLabel);
  // Placed on the line of the instruction text: the label spans y 312 to 332 and the button 307 to
  // 337, so both centre on 322. The button ends 10 points before the panel's width.
  registerButton = std::make_shared<hostkit::Button>(hostkit::Rect{width - 80, 307, 70, 30});
  registerButton->setTitle("注册绑定");
  registerButton->setTitleColor(ql::colorWithHexString("999999"));
  registerButton->setTitleFont(kMedium14);
  registerButton->addTarget(weak.lock(), &QLVerifyPasswordViewController::registerAction);
  backScrollView->addSubview(registerButton);
}

// The loading indicator shown here stays up while the check and the bind succeed; veskLoginFinish
// takes it down at the end of the full chain.
void QLVerifyPasswordViewController::accountBoundAction() {
  if (!checkPassWordString(password())) return;
  hiddenKeyBoard();
  showLoading();
  checkQuorlePass();
}

void QLVerifyPasswordViewController::registerAction() {
  hiddenKeyBoard();
  initRegisteredBoundViewController();
}

void QLVerifyPasswordViewController::initRegisteredBoundViewController() {
  auto screen = std::make_shared<QLRegisteredBoundViewController>();
  // "1" makes the pushed screen's back button return here instead of also closing the SDK window.
  screen->flag = "1";
  screen->game_user = userName;
  // This is the legacy game password from the opener, not the one typed in the field.
  screen->game_password = userPassword;
  if (auto* stack = navigationController()) stack->pushViewController(screen, true);
}

void QLVerifyPasswordViewController::checkQuorlePass() {
  QLDict body = {{"quorla_name", userName}, {"quorla_pass", password()}};
  QLRequest = send(QLPlatformSettings::shared().httpsServerDomain + "vesk/check-quorla-pass", body,
                   &QLVerifyPasswordViewController::checkQuorlePassFinish);
}

void QLVerifyPasswordViewController::bindGameUser() {
  // One name serves both accounts, but the passwords differ: "password" is the typed platform
  // password and "game_pass" the legacy one.
  QLDict body = {{"username", userName},
                 {"password", password()},
                 {"game_user", userName},
                 {"game_pass", userPassword},
                 {"is_device", "false"}};
  QLRequest = send(QLPlatformSettings::shared().httpsServerDomain + "vesk/bind-game-user", body,
                   &QLVerifyPasswordViewController::bindGameUserFinish);
}

void QLVerifyPasswordViewController::veskLogin() {
  QLRequest = send(QLPlatformSettings::shared().httpsServerDomain + "vesk/vesk-login", userInfo,
                   &QLVerifyPasswordViewController::veskLoginFinish);
}

void QLVerifyPasswordViewController::checkQuorlePassFinish(QLHttpRequest& request) {
  // No reply says nothing about the password: the screen stays for another try.
  if (!answered(request)) {
    hideLoading();
    return;
  }
  // "306" is the one result that leads on to binding. Any other value, or none, is reported as a
  // wrong password and opens the registration screen.
  if (QLUtility::safeString(request.result(), "result") == "306") {
    dropRequest();
    bindGameUser();
    return;
  }
  ql::toast("沃岚密码错误");
  hideLoading();
  initRegisteredBoundViewController();
}

void QLVerifyPasswordViewController::bindGameUserFinish(QLHttpRequest& request) {
  if (!answered(request)) {
    hideLoading();
    return;
  }
  // A refused bind goes to the login screen without a name; a missing reply was handled above and
  // stays here.
  if (QLUtility::safeString(request.result(), "result") != "0") {
    pushLogin(std::nullopt);
    return;
  }
  const QLDict data = QLUtility::safeObject(request.result(), "data").value_or(QLDict::object());
  const std::optional<std::string> bindType = QLUtility::safeString(data, "bind_type");
  QLPlatformSession::shared().deleteSetting_email_password_pid();
  // With "password" the typed password can log in at once, so the chain goes on without asking the
  // player. With "device" the login screen opens with the name passed along. Other values stop the
  // loading indicator and stay here.
  if (bindType == "password") {
    dropRequest();
    // Kept in a member because veskLoginFinish reads the username from it when it saves the
    // session.
    userInfo = {{"username", userName}, {"password", password()}};
    veskLogin();
  } else if (bindType == "device") {
    pushLogin(userName);
  } else {
    hideLoading();
  }
}

void QLVerifyPasswordViewController::veskLoginFinish(QLHttpRequest& request) {
  hideLoading();
  if (!answered(request)) return;
  const QLDict& reply = request.result();
  if (QLUtility::safeString(reply, "result") != "0") {
    ql::toastDescription(reply, "网络繁忙，请稍后再试");
    return;
  }
  const QLDict data = QLUtility::safeObject(reply, "data").value_or(QLDict::object());
  const std::optional<QLDict> record = QLUtility::safeObject(data, "data");
  // Success is told only once there is a session to save.
  if (!record || !record->is_object() || record->empty()) {
    ql::toast("网络繁忙，请稍后再试");
    return;
  }
  ql::toast("登录成功");
  QLPlatformSession::shared().saveLoginDataAndNotificationWithDic(*record, QLUtility::safeString(userInfo, "username"),
                                                                  std::string("QLLogin_success"));
  // Only an explicit "0" offers phone binding; a record without the field closes the window like
  // any other value.
  if (QLUtility::safeString(*record, "mobile_bind") == "0") {
    pushToBindMobile();
  } else {
    QLSDKWindow::shared().closePlatform();
  }
}

void QLVerifyPasswordViewController::pushLogin(const std::optional<std::string>& name) {
  auto screen = std::make_shared<QLLoginViewController>();
  screen->userName = name;
  screen->kestrumPID = std::nullopt;
  if (auto* stack = navigationController()) stack->pushViewController(screen, true);
}

void QLVerifyPasswordViewController::pushToBindMobile() {
  std::weak_ptr<QLVerifyPasswordViewController> weak =
      std::static_pointer_cast<QLVerifyPasswordViewController>(shared_from_this());
  // Removing the earlier observer first keeps a second visit from leaving two, which would run
  // end_Bind twice for one notification.
  stopObserving("QLPhone_bind_success");
  observe("QLPhone_bind_success", [weak](const hostkit::Notification&) {
    if (auto screen = weak.lock()) screen->end_Bind();
  });
  if (auto* stack = navigationController())
    stack->pushViewController(QLBindPhoneViewController::offerAfterSignIn(), true);
}

// Stops observing before the close, so a later phone-binding notification does not close the
// window again through this screen.
void QLVerifyPasswordViewController::end_Bind() {
  stopObserving("QLPhone_bind_success");
  QLSDKWindow::shared().closePlatform();
}
