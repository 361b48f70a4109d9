#ifndef PLATFORM_SDK_MODEL_USERCENTERMODEL_QLUSERCENTERROWS_H
#define PLATFORM_SDK_MODEL_USERCENTERMODEL_QLUSERCENTERROWS_H

#include <string>
#include <vector>

#include "platform_sdk/Model/UserCenterModel/QLUserCenterMainItem.h"
#include "platform_sdk/Utils/QLJson.h"

// What the user centre's first screen lists, read from the user details.
struct QLUserCenterRows {
  // "个人信息" always; "邮箱" while "emailbind" reads "0"; "手机" while
  // "mobile" is present and empty. The last one is marked as the end.
  std::vector<QLUserCenterMainItem> items;
  long long unreadCount = 0;  // "count"

  static QLUserCenterRows fromUserInfo(const QLDict& info);

  // The real-name notice above the account row; "" when the account's
  // name and identity number are both given and were validated.
  static std::string realNameNotice(const QLDict& info);
};

#endif
