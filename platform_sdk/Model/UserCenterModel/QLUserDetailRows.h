#ifndef PLATFORM_SDK_MODEL_USERCENTERMODEL_QLUSERDETAILROWS_H
#define PLATFORM_SDK_MODEL_USERCENTERMODEL_QLUSERDETAILROWS_H

#include <functional>
#include <string>

#include "platform_sdk/Utils/QLJson.h"

// What the personal-details rows show, read from the user-info cache as the
// account server sent it: any field may be missing, a number or text.
struct QLUserDetailRows {
  // The city's name for a key of the city table; "" for a key it lacks.
  using CityName = std::function<std::string(const std::string& key)>;

  std::string email;
  bool emailVerified = false;  // "emailbind" not 0
  std::string mobile;          // "" when no phone is bound
  std::string truename;
  std::string gender;    // "保密", "女" or "男"
  std::string birthday;  // local "yyyy-MM-dd", or ""
  std::string idcard;
  std::string city;
  std::string avatar;

  static QLUserDetailRows fromUserInfo(const QLDict& info, const CityName& cityName);

  // The titles the e-mail and mobile rows show for their state.
  std::string emailState() const { return emailVerified ? "已绑定" : "立即验证"; }
  std::string mobileState() const { return mobile.empty() ? "立即绑定" : "换绑手机"; }

  // A field's integer value as the platform reads numbers in text: leading
  // blanks and a sign, then digits up to the first other character, clamped
  // to 32 bits; 0 when missing or not a number.
  static int intValue(const QLDict& info, const std::string& key);
  // Gender text of a "sex" value: 0 "保密", 1 "女", anything else "男".
  static std::string genderText(int sex);
};

#endif
