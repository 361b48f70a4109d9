/*
 * Moves the application between signed in and signed out. A sign-in copies the server's record to
 * the shared user, saves part of it for later logins, posts a notification and then raises the
 * flag; logout drops the saved token, clears the user info, posts and lowers the flag. Both work
 * on the one shared QLUser, so its fields must be set before they are saved or announced.
 */
#include "platform_sdk/Model/Platform/QLPlatformSession.h"

#include <utility>

#include "hostkit/foundation/NotificationCenter.h"
#include "platform_sdk/Model/SQLService/SQLService.h"
#include "platform_sdk/Model/User/QLUser.h"
#include "platform_sdk/Model/User/QLUserInfoManager.h"
#include "platform_sdk/Utils/QLUtility.h"

QLPlatformSession& QLPlatformSession::shared() {
  static QLPlatformSession* session = new QLPlatformSession();  // lives until the process ends
  return *session;
}

void QLPlatformSession::saveLoginDataAndNotificationWithDic(const std::optional<QLDict>& record,
                                                            const std::optional<std::string>& username,
                                                            const std::optional<std::string>& name) {
  const QLDict data = record.value_or(QLDict::object());
  QLUser& user = QLUser::sharedPlatform();
  user.sessionId = QLUtility::safeString(data, "quorla_go");
  user.uid = QLUtility::safeString(data, "uid");
  user.pid = QLUtility::safeString(data, "pid");
  user.accountToken = QLUtility::safeString(data, "account_token");
  user.cookieToken = QLUtility::safeString(data, "login_cookie_token");
  user.username = username;
  // The table points at the user's fields, which is why it follows the assignments. The session id
  // and account token are not in it: they are set on the user but not put into the login
  // dictionary here.
  const std::pair<const QLUser::Field*, const char*> persisted[] = {{&user.uid, QLUser::kUid},
                                                                    {&user.pid, QLUser::kPid},
                                                                    {&user.cookieToken, QLUser::kCookieToken},
                                                                    {&user.username, QLUser::kUsername}};
  for (const auto& [field, key] : persisted) {
    // An absent value removes its key; otherwise the value of an earlier account would be saved
    // along with the new one.
    if (*field)
      user.setUserLoginDicObject(**field, key);
    else
      user.removeUserLoginDicObjectForKey(key);
  }
  // A record with a uid but no username counts as quick, and so does a username without a uid;
  // only both together give "0".
  const bool isQuick = !user.username || !user.uid;
  const std::optional<std::string> accountToken = user.accountToken;
  user.saveDicInKeychain();

  hostkit::UserInfo info{{"isQuick", isQuick ? "1" : "0"}};
  // The userInfo ends at the first absent value.
  if (user.pid) {
    info.set("pid", *user.pid);
    // The nesting makes each value depend on the one before: with a pid but no account token, the
    // username is left out even when it is known.
    if (accountToken) {
      info.set("account_token", *accountToken);
      if (username) info.set("username", *username);
    }
  }
  // The flag changes after the post returns, so an observer that runs during the post still reads
  // the earlier isLogin.
  hostkit::NotificationCenter::defaultCenter().post(name.value_or("QLLogin_success"), "", info);
  isLogin = true;
}

void QLPlatformSession::logout() {
  QLUser& user = QLUser::sharedPlatform();
  if ((user.pid || user.username) && isFilled(user.username) && isFilled(user.cookieToken)) {
    // The key goes before the save, so the saved dictionary no longer holds the token. The uid,
    // pid and username are not touched here.
    user.removeUserLoginDicObjectForKey(QLUser::kCookieToken);
    user.saveDicInKeychain();
    user.cookieToken.reset();
  }
  // Runs whether or not a saved token was dropped above, as do the notification and the flag.
  QLUserInfoManager::sharedUserInfo().updateUserInfo(std::nullopt);
  hostkit::NotificationCenter::defaultCenter().post("QLLogout_success");
  isLogin = false;
}

void QLPlatformSession::deleteSetting_email_password_pid() {
  for (const char* name : {"email", "password", "pid"}) SQLService::sharedInstance().deleteKey(name);
}

void QLPlatformSession::deleteSetting_pid() { SQLService::sharedInstance().deleteKey("pid"); }

void QLPlatformSession::resetForTests() {
  isLogin = onlyOnePlay = false;
  userList = QLDict::array();
}
