/*
 * Judges a registration reply and, once it is accepted, signs the new account in and closes the
 * SDK window.
 */
#include "platform_sdk/Controller/UserCenter/Login/QLRegistrationReply.h"

#include "platform_sdk/Controller/QLSDKWindow.h"
#include "platform_sdk/Controller/QLScreenReplies.h"
#include "platform_sdk/Model/Platform/QLPlatformSession.h"
#include "platform_sdk/Model/User/QLUserNameList.h"
#include "platform_sdk/Utils/QLUtility.h"

namespace ql {

namespace {
constexpr const char* kBusy = "网络繁忙，请稍后再试";
}

std::optional<QLDict> acceptedRegistration(const QLDict& reply) {
  if (!succeeded(reply)) {
    toastDescription(reply, kBusy);
    return std::nullopt;
  }
  // The outer reply and the object in its "data" must both succeed; missing data is judged as an
  // empty object.
  QLDict inner = QLUtility::safeObject(reply, "data").value_or(QLDict::object());
  if (!succeeded(inner)) {
    toastDescription(inner, kBusy);
    return std::nullopt;
  }
  return inner;
}

void signInRegistered(const QLDict& accepted, const std::string& name) {
  toast("注册成功");
  // The account record is the "data" inside the accepted object, two levels down in the whole
  // reply.
  QLPlatformSession::shared().saveLoginDataAndNotificationWithDic(QLUtility::safeObject(accepted, "data"), name);
  // Remembered once, last: an earlier record of the name goes.
  QLUserNameList::remember(name);
  QLSDKWindow::shared().closePlatform();
}

}  // namespace ql
