#ifndef PLATFORM_SDK_MODEL_PLATFORM_QLPLATFORMSESSION_H
#define PLATFORM_SDK_MODEL_PLATFORM_QLPLATFORMSESSION_H

#include <optional>
#include <string>

#include "platform_sdk/Utils/QLJson.h"

// The sign-in state every screen shares: the session save each sign-in ends
// in, logout, the remembered accounts, the login chain's re-entry guard and
// the removal of the legacy sign-in from the application's settings.
// Main thread only.
class QLPlatformSession {
 public:
  static QLPlatformSession& shared();

  // Stores the login record on the signed-in user, persists what a silent
  // login needs and posts `name` ("QLLogin_success" when none).
  void saveLoginDataAndNotificationWithDic(const std::optional<QLDict>& record,
                                           const std::optional<std::string>& username,
                                           const std::optional<std::string>& name = std::nullopt);
  void logout();
  void deleteSetting_email_password_pid();
  void deleteSetting_pid();

  bool isLogin = false;
  // Re-entry guard of the login chain: a login call may start.
  bool onlyOnePlay = false;
  // The remembered accounts.
  QLDict userList = QLDict::array();

  // Back to launch state (tests).
  void resetForTests();

 private:
  QLPlatformSession() = default;
};

#endif
