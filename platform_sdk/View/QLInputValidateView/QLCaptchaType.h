#ifndef PLATFORM_SDK_VIEW_QLINPUTVALIDATEVIEW_QLCAPTCHATYPE_H
#define PLATFORM_SDK_VIEW_QLINPUTVALIDATEVIEW_QLCAPTCHATYPE_H

#include <cstdint>

// The "type" values of "api/send-captcha" and which sender uses which.
namespace QLCaptchaType {

constexpr const char* kPhoneBind = "phone_bind";
constexpr const char* kPhoneChangeBind = "phone_change_bind";
constexpr const char* kPhonePwdBack = "phone_pwd_back";
constexpr const char* kPhoneChangeCheck = "phone_change_check";
constexpr const char* kEmailPwdBack = "email_pwd_back";
constexpr const char* kEmailBind = "email_bind";

// The phone binding screen's first code: a first binding or a change.
inline const char* forPhoneBinding(std::uint64_t bindType) { return bindType == 0 ? kPhoneBind : kPhoneChangeBind; }

// The captcha entry screen's resend, by its kind (0 password recovery,
// 1 bind, 2 re-bind, 3 change check).
inline const char* forCaptchaResend(std::uint64_t validateType) {
  switch (validateType) {
    case 0: return kPhonePwdBack;
    case 3: return kPhoneChangeCheck;
    default: return kPhoneBind;
  }
}

}  // namespace QLCaptchaType

#endif
