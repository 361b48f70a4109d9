// The login decision chain: how this device gets a signed-in user.
#include "hostkit/ui/alerts/Alert.h"
#include "platform_sdk/Controller/QLRegisteredBoundViewController.h"
#include "platform_sdk/Controller/QLScreenReplies.h"
#include "platform_sdk/Controller/QLVerifyPasswordViewController.h"
#include "platform_sdk/Controller/UserCenter/Login/QLLoginViewController.h"
#include "platform_sdk/Model/Keychain/QLKeyChain.h"
#include "platform_sdk/Model/Platform/QLPlatformSession.h"
#include "platform_sdk/Model/QLFileManage/QLFileManage.h"
#include "platform_sdk/Model/SQLService/SQLService.h"
#include "platform_sdk/Model/User/QLUser.h"
#include "platform_sdk/Utils/QLBase.h"
#include "platform_sdk/Utils/QLUtility.h"
#include "platform_sdk/quorlaPlatform.h"

namespace {

// An absent field gives an empty optional, which equals no code string, so comparisons such as ==
// "0" are simply false.
std::optional<std::string> field(const QLDict& object, const char* key) { return QLUtility::safeString(object, key); }

// A missing "data" becomes an empty object, so callers can look fields up without checking for it
// first.
QLDict dataOf(const QLDict& reply) { return QLUtility::safeObject(reply, "data").value_or(QLDict::object()); }

}  // namespace

// Base and path are joined as they are, so a server domain has to end with a slash. The finish
// handler is a member pointer, called on the facade when the reply arrives.
void quorlaPlatform::send(const std::string& base, const char* path, const QLDict& body,
                          void (quorlaPlatform::*finish)(QLHttpRequest&)) {
  QLBase::sharedInstance().sendRequestWithURL(base + path, body, createHTTPHeader(),
                                              [this, finish](QLHttpRequest& request) { (this->*finish)(request); });
}

void quorlaPlatform::accountBindQLPlatform() {
  // In bind mode the guard is shut until a step of the chain opens it again, so repeated calls
  // from the game are dropped meanwhile. The plain mode doesn't shut it.
  if (!onlyOnePlay) return;
  if (!isAccountBind) return doLogin();
  onlyOnePlay = false;
  get_user_list();
}

void quorlaPlatform::loadUserList() {
  std::optional<std::string> text = QLKeyChain::getDataWithKey("user_name_list");
  if (!text) return;
  // With exceptions turned off, malformed text gives a discarded value instead of throwing. Unless
  // the result is a non-empty array, the list already in memory is kept.
  QLDict list = QLDict::parse(*text, nullptr, false);
  if (!list.is_discarded() && list.is_array() && !list.empty()) userList = list;
}

void quorlaPlatform::doLogin() {
  // The list is loaded first because login counts a non-empty list as a known account.
  loadUserList();
  login();
}

void quorlaPlatform::get_user_list() {
  loadUserList();
  accountBindLogin();
}

void quorlaPlatform::login() {
  const QLUser& user = QLUser::sharedPlatform();
  // Presence is enough here, even of an empty string; existAccountLogin then checks for real
  // content and falls back to the login form.
  if (user.pid || user.username || !userList.empty()) return existAccountLogin();
  // With no account known, the configured type picks the entry: 0 opens the login form, 1 asks the
  // player, 2 registers without asking.
  switch (logintype) {
    case 0: pushLoginView(std::nullopt); break;
    case 1: {
      onlyOnePlay = true;
      auto alert = std::make_shared<hostkit::AlertView>(std::string("欢迎新朋友"), std::nullopt, std::string("试玩"),
                                                        std::vector<std::string>{"注册登录"});
      // alertViewClickedButtonAtIndex ignores alerts with another tag, so the two values must stay
      // equal.
      alert->setTag(3000);
      alert->setDidDismiss(
          [this](hostkit::AlertView& shown, int index) { alertViewClickedButtonAtIndex(shown.tag(), index); });
      alert->show();
      break;
    }
    case 2: qucikRegist(); break;
    // Nothing waits on a server here, so a bind-mode call must not keep the guard shut.
    default: onlyOnePlay = true; break;
  }
}

void quorlaPlatform::alertViewClickedButtonAtIndex(int tag, int buttonIndex) {
  if (tag != 3000) return;
  if (buttonIndex == 0) qucikRegist();
  if (buttonIndex == 1) pushLoginView(std::nullopt);
}

void quorlaPlatform::existAccountLogin() {
  const QLUser& user = QLUser::sharedPlatform();
  // A username takes precedence over a pid. If it has no cookie token the player gets the login
  // form, even when a pid is stored; quickLogin is used only for an account without a username.
  if (isFilled(user.username)) {
    if (!isFilled(user.cookieToken)) return pushLoginView(std::nullopt);
    QLDict body = QLDict::object();
    body["username"] = *user.username;
    body["login_cookie_token"] = *user.cookieToken;
    return send(serverDomain, "api/cookie-token-login", body, &quorlaPlatform::reLoginFinish);
  }
  if (isFilled(user.pid)) return quickLogin();
  pushLoginView(std::nullopt);
}

// Chooses the bind-mode route. A named user logs in as an existing account; otherwise values from
// the legacy settings file are tried, email with password first, then the pid, and plain login is
// the last resort.
void quorlaPlatform::accountBindLogin() {
  const QLUser& user = QLUser::sharedPlatform();
  const bool named = isFilled(user.username);
  const bool fileExists = QLFileManage::applicationDataFileExistsAtPath(SQLService::kFileName);
  if (named) {
    // A named account replaces the legacy settings, so they are deleted before its login starts.
    if (fileExists) deleteSetting_email_password_pid();
    existAccountLogin();
    return;
  }
  if (!fileExists) return login();
  // Kept as a member because replies that arrive later read the email and password through
  // legacyEmail and legacyPassword.
  if (!sqlUserData) sqlUserData = std::make_unique<SQLDataList>();
  SQLService& settings = SQLService::sharedInstance();
  auto value = [&settings](const char* name) {
    auto row = settings.searchList(name);
    // A missing row reads as an empty string, which the checks below treat as not set.
    return row ? row->second : std::string();
  };
  sqlUserData->sqlUserName = value("email");
  sqlUserData->sqlPassword = value("password");
  sqlUserData->sqlPid = value("pid");
  if (!sqlUserData->sqlUserName.empty() && !sqlUserData->sqlPassword.empty()) {
    // The email and password win when both are present, so the pid is dropped and can't start a
    // second route.
    sqlUserData->sqlPid.clear();
    checkUserDevice(sqlUserData->sqlUserName, sqlUserData->sqlPassword);
    // Subscribed once, however often this route runs; a second observer would send the bind
    // request twice for one notification.
    if (!boundObserver_) {
      boundObserver_ = hostkit::NotificationCenter::defaultCenter().addObserver(
          "QLAccount_bound_success", [this](const hostkit::Notification& n) { accountBindQLSuccess(n); });
    }
    return;
  }
  if (!sqlUserData->sqlPid.empty()) return veskPidLogin(sqlUserData->sqlPid);
  login();
}

// Sends an empty body and shares reLoginFinish with the cookie-token and pid logins, so all three
// end the same way.
void quorlaPlatform::qucikRegist() {
  send(serverDomain, "api/quick-regist", QLDict::object(), &quorlaPlatform::reLoginFinish);
}

void quorlaPlatform::quickLogin() {
  QLDict body = QLDict::object();
  body["pid"] = QLUser::sharedPlatform().pid.value_or("");
  send(serverDomain, "api/pid-login", body, &quorlaPlatform::reLoginFinish);
}

void quorlaPlatform::checkUserDevice(const std::string& email, const std::string& password) {
  QLDict body = QLDict::object();
  body["game_user"] = email;
  body["game_pass"] = password;
  send(httpsServerDomain, "vesk/vesk-quorla-check-device", body, &quorlaPlatform::checkUserDeviceFinish);
}

void quorlaPlatform::veskPidLogin(const std::string& pid) {
  QLDict body = QLDict::object();
  body["vesk_pid"] = pid;
  send(httpsServerDomain, "vesk/vesk-pid-login", body, &quorlaPlatform::veskPidLoginFinish);
}

// The legacy email and password are sent under both pairs of names, so the new account has the
// same credentials as the old one.
void quorlaPlatform::doRegist(const std::string& email, const std::string& password) {
  QLDict body = QLDict::object();
  body["username"] = email;
  body["game_user"] = email;
  body["password"] = password;
  body["game_pass"] = password;
  body["is_old_user"] = "true";
  send(httpsServerDomain, "vesk/do-regist", body, &quorlaPlatform::doRegistFinish);
}

void quorlaPlatform::bindGameUser(const QLDict& body) {
  send(httpsServerDomain, "vesk/bind-game-user", body, &quorlaPlatform::bindGameUserFinish);
}

// The body is bindGameUserInfo, which accountBindQLSuccess fills before the bind request whose
// reply can lead here.
void quorlaPlatform::veskLogin() {
  send(httpsServerDomain, "vesk/vesk-login", bindGameUserInfo, &quorlaPlatform::veskLoginFinish);
}

// Empty until accountBindLogin has read the legacy settings.
std::string quorlaPlatform::legacyEmail() const { return sqlUserData ? sqlUserData->sqlUserName : ""; }

std::string quorlaPlatform::legacyPassword() const { return sqlUserData ? sqlUserData->sqlPassword : ""; }

// The common end of a successful login by cookie token, pid or quick registration. It opens the
// guard, stores the record, then goes to the mobile binding screen or straight to the banner.
void quorlaPlatform::loggedIn(const QLDict& record) {
  onlyOnePlay = true;
  saveLoginDataAndNotificationWithDic(record, QLUser::sharedPlatform().username);
  // Only an explicit "0" opens the binding screen; a record without the field goes on to the
  // banner.
  if (field(record, "mobile_bind") == "0") return pushToBindMobile();
  // Cleared because the banner is shown right away; left set, the next window close would show it
  // again.
  willPushWelcomeView = false;
  pushWelcomeView();
}

void quorlaPlatform::reLoginFinish(QLHttpRequest& request) {
  const QLDict& reply = request.result();
  if (reply.empty()) return pushLoginView(std::nullopt);
  if (field(reply, "result") == "0") return loggedIn(dataOf(reply));
  // The form is opened before the toast with the server's description. An empty reply has no
  // description to show, so it opens the form alone.
  pushLoginView(std::nullopt);
  ql::toastDescription(reply);
}

void quorlaPlatform::checkUserDeviceFinish(QLHttpRequest& request) {
  // The guard opens whatever the answer is, so the game can start another login while a follow-up
  // request or screen is under way.
  onlyOnePlay = true;
  const QLDict& reply = request.result();
  std::optional<std::string> result = field(reply, "result");
  // The code picks the next step for the legacy account: 302 registers it, 303 binds it by device,
  // 304 asks for its password, 305 opens the registered-account screen, and 307 deletes the old
  // settings and returns to the login form.
  if (result == "302") {
    doRegist(legacyEmail(), legacyPassword());
  } else if (result == "303") {
    QLDict body = QLDict::object();
    body["username"] = legacyEmail();
    // The token from the reply takes the password's place, and "is_device" is "true" to match.
    // accountBindQLSuccess sends a password with "false" instead.
    body["password"] = field(dataOf(reply), "device_bind_token").value_or("");
    body["game_user"] = legacyEmail();
    body["game_pass"] = legacyPassword();
    body["is_device"] = "true";
    bindGameUser(body);
  } else if (result == "304") {
    auto screen = std::make_shared<QLVerifyPasswordViewController>();
    screen->userName = legacyEmail();
    screen->userPassword = legacyPassword();
    pushToController(screen);
  } else if (result == "305") {
    auto screen = std::make_shared<QLRegisteredBoundViewController>();
    screen->flag = "0";
    screen->game_user = legacyEmail();
    screen->game_password = legacyPassword();
    pushToController(screen);
  } else if (result == "307") {
    deleteSetting_email_password_pid();
    pushLoginView(field(reply, "description"));
  }
}

void quorlaPlatform::veskPidLoginFinish(QLHttpRequest& request) {
  const QLDict& reply = request.result();
  if (reply.empty()) return pushLoginView(std::nullopt);
  if (field(reply, "result") == "0") return loggedIn(dataOf(reply));
  // The server's description is handed to the login form as its tip, where reLoginFinish shows it
  // as a toast.
  pushLoginView(field(reply, "description"));
}

void quorlaPlatform::doRegistFinish(QLHttpRequest& request) {
  const QLDict& reply = request.result();
  if (field(reply, "result") != "0") return accountBindFail();
  // The reply has two layers: the outer "result" must be "0" before the inner one, inside "data",
  // is read. The login record lies one level deeper, in the inner object's own "data".
  const QLDict inner = dataOf(reply);
  std::optional<std::string> result = field(inner, "result");
  if (result == "0") {
    // The new login is stored before the legacy settings are deleted.
    saveLoginDataAndNotificationWithDic(dataOf(inner), legacyEmail());
    deleteSetting_email_password_pid();
  } else if (result == "307") {
    deleteSetting_email_password_pid();
    pushLoginView(field(inner, "description"));
  } else if (result == "21" || result == "19") {
    // These two codes keep the legacy settings and show only the description, unlike the failure
    // branch below, which deletes them.
    ql::toastDescription(inner);
  } else {
    accountBindFail();
  }
}

void quorlaPlatform::bindGameUserFinish(QLHttpRequest& request) {
  const QLDict& reply = request.result();
  if (field(reply, "result") != "0") return accountBindFail();
  std::optional<std::string> bindType = field(dataOf(reply), "bind_type");
  // Copied before the deletion, so the name given to the login screen doesn't depend on what the
  // deletion leaves behind.
  const std::string email = legacyEmail();
  deleteSetting_email_password_pid();
  // A bind by password goes on to log in with the stored details; a bind by device opens the login
  // screen with the email filled in.
  if (bindType == "password") {
    veskLogin();
  } else if (bindType == "device") {
    auto screen = std::make_shared<QLLoginViewController>();
    screen->userName = email;
    pushToController(screen);
  }
}

void quorlaPlatform::veskLoginFinish(QLHttpRequest& request) {
  const QLDict& reply = request.result();
  if (reply.empty()) return;
  if (field(reply, "result") != "0") {
    ql::toastDescription(reply, "网络繁忙，请稍后再试");
    return;
  }
  QLUtility::showAlertWithTitle(std::string("登录成功"), std::nullopt);
  // The record is nested twice, as "data" within "data". Without a usable one, nothing is stored
  // and the window stays open.
  std::optional<QLDict> record = QLUtility::safeObject(dataOf(reply), "data");
  if (!record || record->empty()) return;
  saveLoginDataAndNotificationWithDic(record, field(bindGameUserInfo, "username"), std::string("QLLogin_success"));
  if (field(*record, "mobile_bind") == "0") return pushToBindMobile();
  // Reached when no mobile binding is asked for; closing the window also lets a waiting welcome
  // banner appear.
  closePlatform();
}

void quorlaPlatform::accountBindQLSuccess(const hostkit::Notification& notification) {
  // The details are kept in the member as well as sent, because veskLogin needs them again after
  // the bind reply. Starting from an empty object keeps fields of an earlier attempt out.
  bindGameUserInfo = QLDict::object();
  for (const auto& [key, value] : notification.userInfo.entries()) bindGameUserInfo[key] = value;
  QLDict body = QLDict::object();
  body["username"] = field(bindGameUserInfo, "username").value_or("");
  body["password"] = field(bindGameUserInfo, "password").value_or("");
  // The username and password come from the notification and name the account to bind to, while
  // the game pair is the legacy account being bound.
  body["game_user"] = legacyEmail();
  body["game_pass"] = legacyPassword();
  body["is_device"] = "false";
  bindGameUser(body);
}

// Gives up on the legacy account: its settings are deleted first, then the player gets the login
// form without a tip.
void quorlaPlatform::accountBindFail() {
  deleteSetting_email_password_pid();
  pushLoginView(std::nullopt);
}

void quorlaPlatform::deleteSetting_email_password_pid() {
  QLPlatformSession::shared().deleteSetting_email_password_pid();
}

void quorlaPlatform::deleteSetting_pid() { QLPlatformSession::shared().deleteSetting_pid(); }
