/*
 * Holds one JSON object of player details that the getters read and the setters change in place. A
 * full update replaces the object, while the single-key calls touch one entry. Nothing here writes
 * it to storage.
 */
#include "platform_sdk/Model/User/QLUserInfoManager.h"

#include "platform_sdk/Utils/QLUtility.h"

QLUserInfoManager& QLUserInfoManager::sharedUserInfo() {
  static QLUserInfoManager manager;
  return manager;
}

void QLUserInfoManager::updateUserInfo(const std::optional<QLDict>& info) {
  // Cleared before the check, so a missing or non-object info leaves an empty object and no
  // details of an earlier user.
  userInfo_ = QLDict::object();
  if (!info || !info->is_object()) return;
  for (const auto& entry : info->items()) userInfo_[entry.key()] = entry.value();
}

void QLUserInfoManager::updateInfoWithKey(const std::optional<std::string>& key, const std::optional<QLDict>& value) {
  if (!key) return;
  userInfo_.erase(*key);
  if (value) userInfo_[*key] = *value;
}

std::optional<QLDict> QLUserInfoManager::getValueWithKey(const std::optional<std::string>& key) const {
  if (!key) return std::nullopt;
  auto found = userInfo_.find(*key);
  if (found == userInfo_.end()) return std::nullopt;
  return *found;
}

std::optional<std::string> QLUserInfoManager::email() const { return QLUtility::safeString(userInfo_, "email"); }

void QLUserInfoManager::setEmail(const std::string& email) { userInfo_["email"] = email; }

std::optional<std::string> QLUserInfoManager::mobileNumber() const {
  return QLUtility::safeString(userInfo_, "mobile");
}

void QLUserInfoManager::setMobileNumber(const std::string& mobile) { userInfo_["mobile"] = mobile; }

// The setter stores the number 1 or 0 while this compares text, so the pair relies on safeString
// giving a number as text.
bool QLUserInfoManager::isEmailBind() const { return QLUtility::safeString(userInfo_, "emailbind") == "1"; }

void QLUserInfoManager::setIsEmailBind(bool bound) { userInfo_["emailbind"] = bound ? 1 : 0; }
