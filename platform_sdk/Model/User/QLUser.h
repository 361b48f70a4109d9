#ifndef PLATFORM_SDK_MODEL_USER_QLUSER_H
#define PLATFORM_SDK_MODEL_USER_QLUSER_H

#include <optional>
#include <string>

#include "platform_sdk/Utils/QLJson.h"

// The signed-in user. The fields a silent login needs are kept in the
// keychain record named by the bundle identifier, as JSON text; note that
// "account_token_vortlane" holds the cookie token.
class QLUser {
 public:
  using Field = std::optional<std::string>;

  static QLUser& sharedPlatform();

  // (Re)loads the fields from the keychain record.
  void getUserInfoDicFromKeychain();
  void setUserLoginDicObject(const std::string& value, const std::string& key);
  void removeUserLoginDicObjectForKey(const std::string& key);
  // Writes the record and loads it again.
  void saveDicInKeychain();

  // Keys of the keychain record.
  static constexpr const char* kUid = "user_id_vortlane";
  static constexpr const char* kUsername = "username_vortlane";
  static constexpr const char* kPid = "pid_quick_vortlane";
  static constexpr const char* kCookieToken = "account_token_vortlane";
  static constexpr const char* kDeviceId = "device_id";
  static constexpr const char* kDeviceFlag = "device_flag";

  Field uid, username, pid, cookieToken, accountToken, sessionId, deviceId, deviceFlag;
  const QLDict& userLoginDic() const { return userLoginDic_; }

  // The record's keychain key: the bundle identifier.
  static std::string recordKey();
  // Drops everything in memory and loads again (tests).
  void resetForTests();

 private:
  QLUser() { getUserInfoDicFromKeychain(); }
  QLDict userLoginDic_ = QLDict::object();
};

// Whether a field holds a non-empty text.
inline bool isFilled(const std::optional<std::string>& field) { return field && !field->empty(); }

#endif
