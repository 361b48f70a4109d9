/*
 * Turns the user details into the rows and the notice of the user centre's first screen. Both
 * functions depend on their argument alone.
 */
#include "platform_sdk/Model/UserCenterModel/QLUserCenterRows.h"

#include "platform_sdk/Model/UserCenterModel/QLUserDetailRows.h"
#include "platform_sdk/Utils/QLUtility.h"

QLUserCenterRows QLUserCenterRows::fromUserInfo(const QLDict& info) {
  QLUserCenterRows rows;
  rows.items.push_back({"个人信息", "", "title"});
  // A missing emailbind does not equal "0", so it adds no row.
  if (QLUtility::safeString(info, "emailbind") == std::optional<std::string>("0"))
    rows.items.push_back({"邮箱", QLUtility::safeString(info, "email").value_or(""), "bindEmail"});
  if (QLUtility::safeString(info, "mobile") == std::optional<std::string>(""))
    rows.items.push_back({"手机", "", "bindMobile"});
  // The title row is always there, so back() has an element to mark even when neither binding row
  // was added.
  rows.items.back().isEnd = true;
  rows.unreadCount = QLUserDetailRows::intValue(info, "count");
  return rows;
}

std::string QLUserCenterRows::realNameNotice(const QLDict& info) {
  const bool given = !QLUtility::safeString(info, "idcard").value_or("").empty() &&
                     !QLUtility::safeString(info, "truename").value_or("").empty();
  // Checked before the validation flag: with either text empty, the flag is not looked at.
  if (!given) return "您的账号尚未进行实名制注册，请点击此处进行注册";
  if (QLUserDetailRows::intValue(info, "is_validate_idcard_truename") == 1) return "";
  return "您的账号实名制注册验证未通过，请点击此处重新注册";
}
