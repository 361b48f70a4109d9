#ifndef PLATFORM_SDK_CONTROLLER_USERCENTER_LOGIN_QLREGISTRATIONREPLY_H
#define PLATFORM_SDK_CONTROLLER_USERCENTER_LOGIN_QLREGISTRATIONREPLY_H

#include <optional>
#include <string>

#include "platform_sdk/Utils/QLJson.h"

// What the login screen's registration offer and the registration screen do
// with the server's answer to a registration.
namespace ql {

// A registration reply nests the account's own reply under "data", and
// either level may refuse. The inner reply when both accept; otherwise the
// refusing level's description (or "网络繁忙，请稍后再试") is toasted.
std::optional<QLDict> acceptedRegistration(const QLDict& reply);
// "注册成功", then the new account is signed in and announced, its name
// remembered (once, last) and the SDK window closed.
void signInRegistered(const QLDict& accepted, const std::string& name);

}  // namespace ql

#endif
