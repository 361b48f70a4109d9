#ifndef PLATFORM_SDK_CONTROLLER_USERCENTER_QLEMAILVERIFICATION_H
#define PLATFORM_SDK_CONTROLLER_USERCENTER_QLEMAILVERIFICATION_H

#include <functional>
#include <memory>

#include "hostkit/ui/views/View.h"
#include "platform_sdk/Model/NetWork/QLHttpRequest.h"

// The verification mail to the signed-in account's address, asked for from
// the user centre and the personal details alike.
namespace ql {

constexpr int kEmailAlertTag = 7294;

// Asks "确认绑定邮箱"; `confirmed` runs on "确认" only.
void askToSendVerificationMail(std::function<void()> confirmed);
// The request body: the account name with the "email_bind" captcha kind.
QLDict verificationMailBody();
// The reply: "发送成功", or the server's word; silence without a reply.
void verificationMailSent(hostkit::View& view, const QLHttpRequest& request);

}  // namespace ql

#endif
