// The login screen's requests: sign-in and its replies, the registration
// offer, the trial-account switch, removing a remembered account and the
// phone-binding offer.
#include <vector>

#include "hostkit/ui/alerts/Alert.h"
#include "platform_sdk/Controller/QLRegisteredBoundViewController.h"
#include "platform_sdk/Controller/QLSDKWindow.h"
#include "platform_sdk/Controller/QLScreenReplies.h"
#include "platform_sdk/Controller/UserCenter/BindPhone/QLBindPhoneViewController.h"
#include "platform_sdk/Controller/UserCenter/Login/QLLoginViewController.h"
#include "platform_sdk/Controller/UserCenter/Login/QLRegistrationReply.h"
#include "platform_sdk/Model/Platform/QLPlatformSession.h"
#include "platform_sdk/Model/Platform/QLPlatformSettings.h"
#include "platform_sdk/Model/User/QLUser.h"
#include "platform_sdk/Model/User/QLUserNameList.h"
#include "platform_sdk/Utils/QLBase.h"
#include "platform_sdk/Utils/QLTextRules.h"
#include "platform_sdk/Utils/QLUtility.h"
#include "platform_sdk/Utils/QLValidators.h"

namespace {

// A pid or tip of one character counts as none.
std::optional<std::string> atLeastTwo(const std::optional<std::string>& text) {
  // An absent value is measured as "" and so counts as none: "7" gives nothing back, while "42" is
  // returned unchanged.
  return ql::utf16Length(text.value_or("")) >= 2 ? text : std::nullopt;
}

// Follows the same isAccountBind flag by which loginFinish later chooses how to read the reply, so
// the two choices have to stay paired.
const char* signInPath() { return QLPlatformSettings::shared().isAccountBind ? "vesk/vesk-login" : "api/do-login"; }

}  // namespace

std::optional<std::string> QLLoginViewController::quickPid() const {
  // A usable kestrumPID wins over the trial account's pid. The result may still be absent, and
  // sendLogin tests it with isFilled before sending.
  if (auto pid = atLeastTwo(kestrumPID)) return pid;
  if (isTestPlay) return QLUser::sharedPlatform().pid;
  return std::nullopt;
}

void QLLoginViewController::loginAction() {
  hiddenKeyBoard();
  const std::string account = accountTextField->text();
  const std::string password = passWordTextField->text();
  if (account.empty()) return ql::toast("请输入账号");
  // Bind mode only asks that both fields hold something. The e-mail form and the password rule are
  // applied later, in loginFinish, if reply 302 leads to a registration offer.
  if (QLPlatformSettings::shared().isAccountBind) {
    if (password.empty()) return ql::toast("请输入密码");
  } else {
    if (!ql::isValidateEmail(account)) return ql::toast("请输入正确的邮箱");
    if (!checkPassWordString(password)) return;
  }
  sendLogin(false);
}

// A continued sign-in confirms the switch away from this device's trial
// account; a bind-mode old user sends no pid then.
void QLLoginViewController::sendLogin(bool continued) {
  // The fields are read here, not handed over by loginAction, so a sign-in continued from the
  // alert sends what they hold at that moment.
  QLDict body = {{"username", accountTextField->text()}, {"password", passWordTextField->text()}};
  std::optional<std::string> pid = quickPid();
  if (continued) {
    body["is_login"] = "true";
    // Replaces the choice made by quickPid: here the mode decides, and isTestPlay plays no part.
    pid = QLPlatformSettings::shared().isAccountBind ? atLeastTwo(kestrumPID) : QLUser::sharedPlatform().pid;
    // The flag is text, not a boolean, and loginFinish fills it from a bind-mode reply 21. An
    // absent flag does not equal "true", so the pid chosen above stays.
    if (is_old_user == std::optional<std::string>("true")) pid.reset();
  }
  // Without a filled pid the key is left out of the body altogether.
  if (isFilled(pid)) body["quick_pid"] = *pid;
  QLBase::sharedInstance().showHUDwithView(*view(), true);
  send(QLPlatformSettings::shared().httpsServerDomain + signInPath(), body, &QLLoginViewController::loginFinish);
}

void QLLoginViewController::loginFinish(QLHttpRequest& request) {
  const bool arrived = ql::replyArrived(*view(), request);
  // Comes before the test of arrived, so that a request that failed is dropped as well.
  forgetRequest(request);
  if (!arrived) return;
  const QLDict& reply = request.result();
  // A reply without a "result" reads as "", matches none of the codes below and ends in
  // toastDescription.
  const std::string code = QLUtility::safeString(reply, "result").value_or("");
  const std::optional<QLDict> data = QLUtility::safeObject(reply, "data");
  if (!QLPlatformSettings::shared().isAccountBind) {
    if (code == "0") {
      ql::toast("登录成功");
      return saveSignIn(data);
    }
    if (code == "14") return showRegisterOffer();
    if (code == "21") return showContinueAlert();
    return ql::toastDescription(reply);
  }
  if (code == "0") {
    // In bind mode the account record lies one level deeper, as in {"result": "0", "data":
    // {"data": {...}}}; outside it, "data" is itself the record.
    const std::optional<QLDict> record = data ? QLUtility::safeObject(*data, "data") : std::nullopt;
    if (record && record->is_object() && !record->empty()) saveSignIn(record);
  } else if (code == "16") {
    ql::toast("密码错误，请重新输入");
  } else if (code == "21") {
    // Has to be stored before the alert appears, because sendLogin(true) reads it once the user
    // agrees to continue.
    is_old_user = data ? QLUtility::safeString(*data, "is_old_user") : std::nullopt;
    showContinueAlert();
  } else if (code == "307") {
    ql::toast("该账号已绑定过沃岚账号");
  } else if (code == "311") {
    ql::toast("此账号已被占用，请注册新的沃岚账号并绑定该账号的游戏数据");
    auto next = std::make_shared<QLRegisteredBoundViewController>();
    next->flag = "0";
    next->game_user = accountTextField->text();
    next->game_password = passWordTextField->text();
    push(next);
  } else if (code == "302") {
    // loginAction let any non-empty text through in bind mode, so both rules are checked now:
    // agreeing to the offer runs sendRegister, which checks nothing itself.
    if (!ql::isValidateEmail(accountTextField->text())) return ql::toast("请输入正确的邮箱");
    if (checkPassWordString(passWordTextField->text())) showRegisterOffer();
  } else {
    ql::toastDescription(reply);
  }
}

void QLLoginViewController::saveSignIn(const std::optional<QLDict>& record) {
  const std::string name = accountTextField->text();
  if (changeAccount) {
    // Spent on one use: the switch is announced as "QLChange_account" once, and a later sign-in on
    // this screen takes the plain branch.
    changeAccount = false;
    QLPlatformSession::shared().saveLoginDataAndNotificationWithDic(record, name, std::string("QLChange_account"));
    if (QLPlatformSettings::shared().isAccountBind && isFilled(kestrumPID))
      QLPlatformSession::shared().deleteSetting_email_password_pid();
  } else {
    QLPlatformSession::shared().saveLoginDataAndNotificationWithDic(record, name);
  }
  if (QLPlatformSettings::shared().isAccountBind) QLUserNameList::remember(name);
  if (isPushFromSDK) return;  // the opener observes the sign-in and goes on
  // Only the text "0" brings the phone-binding offer. A record without "mobile_bind", or with
  // another value, closes the window at once.
  if (record && QLUtility::safeString(*record, "mobile_bind") == std::optional<std::string>("0")) {
    pushToBindMobile();
  } else {
    QLSDKWindow::shared().closePlatform();
  }
}

// The cancel button reports index 0 and the other button index 1, which
// alertViewClickedButtonAtIndex relies on. shared_from_this needs a screen already owned by a
// shared_ptr, so this cannot run from a constructor.
void QLLoginViewController::showAlert(int tag, const std::string& title, const std::string& message,
                                      const std::string& cancel, const std::string& other) {
  auto alert = std::make_shared<hostkit::AlertView>(title, message, cancel, std::vector<std::string>{other});
  alert->setTag(tag);
  // A weak pointer keeps the alert from prolonging the screen's life; if the screen has gone by
  // the time the alert is dismissed, the handler does nothing.
  std::weak_ptr<QLLoginViewController> weak = std::static_pointer_cast<QLLoginViewController>(shared_from_this());
  alert->setDidDismiss([weak](hostkit::AlertView& shown, int index) {
    if (auto screen = weak.lock()) screen->alertViewClickedButtonAtIndex(shown.tag(), index);
  });
  alert->show();
}

// The offer repeats the account; the password shows only as its length in
// dots, so a look over the shoulder does not give it away.
void QLLoginViewController::showRegisterOffer() {
  // One mark for each UTF-16 unit, so "abc123" shows as six. The parentheses matter: braces would
  // select the constructor that takes a list of characters.
  const std::string dots(ql::utf16Length(passWordTextField->text()), '*');
  showAlert(kRegisterAlertTag, "账号不存在", "点击确定完成注册\n账号:" + accountTextField->text() + "\n密码:" + dots,
            "取消", "确定");
}

void QLLoginViewController::showContinueAlert() {
  // Continuing sits in the cancel position here, so agreement arrives as index 0, whereas the
  // registration offer is accepted with index 1. Swapping the titles means changing the test in
  // the handler too.
  showAlert(kContinueAlertTag, "重要", "您输入的账号已存在，继续登录，本机试玩游戏信息将被清空", "继续登录", "取消");
}

void QLLoginViewController::alertViewClickedButtonAtIndex(int tag, int buttonIndex) {
  if (tag == kContinueAlertTag && buttonIndex == 0) {
    // Set before sending, since saveSignIn looks at it only when the reply comes in. The other
    // button of either alert changes nothing.
    changeAccount = true;
    sendLogin(true);
  } else if (tag == kRegisterAlertTag && buttonIndex == 1) {
    sendRegister();
  }
}

void QLLoginViewController::sendRegister() {
  QLDict body = {{"password", passWordTextField->text()}};
  std::string path = QLPlatformSettings::shared().isAccountBind ? "vesk/do-regist" : "api/do-regist";
  // A usable kestrumPID overrides the mode: the path becomes the bind one even outside bind mode,
  // and the name goes in lower case, "ABC" as "abc". In the other branch the name is sent as
  // typed.
  if (auto pid = atLeastTwo(kestrumPID)) {
    path = "vesk/do-regist";
    body["username"] = ql::lowercase(accountTextField->text());
    body["quick_pid"] = *pid;
    body["is_old_quick"] = "true";
  } else {
    body["username"] = accountTextField->text();
    if (isTestPlay) body["quick_pid"] = *QLUser::sharedPlatform().pid;
  }
  QLBase::sharedInstance().showHUDwithView(*view(), true);
  send(QLPlatformSettings::shared().httpsServerDomain + path, body, &QLLoginViewController::registerFinish);
}

void QLLoginViewController::registerFinish(QLHttpRequest& request) {
  const bool arrived = ql::replyArrived(*view(), request);
  forgetRequest(request);
  if (!arrived) return;
  const std::optional<QLDict> accepted = ql::acceptedRegistration(request.result());
  // acceptedRegistration has already shown the reason for a refusal, and returning here leaves the
  // stored settings untouched.
  if (!accepted) return;
  QLPlatformSession::shared().deleteSetting_email_password_pid();
  ql::signInRegistered(*accepted, accountTextField->text());
}

// Local first: the list and the stored record change whatever the server
// answers.
void QLLoginViewController::deleteAccount(const std::string& name) {
  QLUserNameList::forget(name);
  QLUser& user = QLUser::sharedPlatform();
  // The stored record is cleared only if it belongs to the forgotten name; forgetting another
  // account leaves the current user as it is.
  if (user.username == std::optional<std::string>(name)) {
    for (const char* key : {QLUser::kUsername, QLUser::kCookieToken, QLUser::kPid, QLUser::kUid})
      user.removeUserLoginDicObjectForKey(key);
    // Saved once after the loop, so the four removals reach the keychain together.
    user.saveDicInKeychain();
    if (accountTextField->text() == name) accountTextField->setText("");
    accountListButton->setHidden(!hasUserList());
  }
  send(QLPlatformSettings::shared().serverDomain + "api/del-user-list", QLDict{{"username", name}},
       &QLLoginViewController::finishDelteAccount);
}

// Only lets the request go: neither success nor failure is shown, as the local removal is already
// done.
void QLLoginViewController::finishDelteAccount(QLHttpRequest& request) { forgetRequest(request); }

void QLLoginViewController::pushToBindMobile() {
  // The flag keeps a second offer from adding another observer, which would make endBind run twice
  // for one notification.
  if (!bindObserved_) {
    bindObserved_ = true;
    observe("QLPhone_bind_success", [this](const hostkit::Notification&) { endBind(); });
  }
  push(QLBindPhoneViewController::offerAfterSignIn());
}

void QLLoginViewController::endBind() {
  // Observing ends and the flag is reset together, so that a later offer can register its observer
  // again.
  stopObserving("QLPhone_bind_success");
  bindObserved_ = false;
  QLSDKWindow::shared().closePlatform();
}
