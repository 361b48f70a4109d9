/*
 * Keeps the fields of a silent login in step with one JSON record in the keychain. Callers change
 * userLoginDic_ first, and saveDicInKeychain then writes it out and reads it back. Until that
 * save, a changed entry does not show in the matching field, such as uid or cookieToken.
 */
#include "platform_sdk/Model/User/QLUser.h"

#include "hostkit/foundation/Bundle.h"
#include "platform_sdk/Model/Keychain/QLKeyChain.h"
#include "platform_sdk/Utils/QLUtility.h"

QLUser& QLUser::sharedPlatform() {
  static QLUser user;
  return user;
}

std::string QLUser::recordKey() { return hostkit::Bundle::mainBundle().infoValue("CFBundleIdentifier"); }

void QLUser::getUserInfoDicFromKeychain() {
  QLDict record = QLDict::object();
  // A missing record, broken JSON or JSON that is not an object all end as an empty object; parse
  // is told not to throw.
  if (std::optional<std::string> text = QLKeyChain::getDataWithKey(recordKey())) {
    record = QLDict::parse(*text, nullptr, false);
    if (record.is_discarded() || !record.is_object()) record = QLDict::object();
  }
  const std::pair<Field*, const char*> fields[] = {{&uid, kUid},           {&username, kUsername},
                                                   {&pid, kPid},           {&cookieToken, kCookieToken},
                                                   {&deviceId, kDeviceId}, {&deviceFlag, kDeviceFlag}};
  for (const auto& [field, key] : fields) *field = QLUtility::safeString(record, key);
  // Filled fields are copied in, but an empty one removes nothing here, so dropping an entry takes
  // removeUserLoginDicObjectForKey.
  for (const auto& [field, key] : fields)
    if (isFilled(*field)) userLoginDic_[key] = **field;
}

void QLUser::setUserLoginDicObject(const std::string& value, const std::string& key) { userLoginDic_[key] = value; }

void QLUser::removeUserLoginDicObjectForKey(const std::string& key) { userLoginDic_.erase(key); }

void QLUser::saveDicInKeychain() {
  QLKeyChain::saveDataKeyChain(userLoginDic_.dump(), recordKey());
  getUserInfoDicFromKeychain();
}

void QLUser::resetForTests() { *this = QLUser(); }
