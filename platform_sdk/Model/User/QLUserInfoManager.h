#ifndef PLATFORM_SDK_MODEL_USER_QLUSERINFOMANAGER_H
#define PLATFORM_SDK_MODEL_USER_QLUSERINFOMANAGER_H

#include <optional>
#include <string>

#include "platform_sdk/Utils/QLJson.h"

// The signed-in player's details as the account server sent them, in memory only.
class QLUserInfoManager {
 public:
  static QLUserInfoManager& sharedUserInfo();

  // Replaces the details with the dictionary's entries; nothing empties them.
  void updateUserInfo(const std::optional<QLDict>& info);
  // Without a key nothing happens; without a value the key is removed.
  void updateInfoWithKey(const std::optional<std::string>& key, const std::optional<QLDict>& value);
  std::optional<QLDict> getValueWithKey(const std::optional<std::string>& key) const;
  const QLDict& userInfo() const { return userInfo_; }

  std::optional<std::string> email() const;
  void setEmail(const std::string& email);
  std::optional<std::string> mobileNumber() const;
  void setMobileNumber(const std::string& mobile);
  bool isEmailBind() const;
  void setIsEmailBind(bool bound);

 private:
  QLUserInfoManager() = default;
  QLDict userInfo_ = QLDict::object();
};

#endif
