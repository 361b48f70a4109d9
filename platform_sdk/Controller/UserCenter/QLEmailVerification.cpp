/*
 * Asks before a verification mail goes out, builds the body of the request and toasts its outcome;
 * sending is left to the caller, which does it from the `confirmed` callback and hands the
 * finished request back for the toast.
 */
#include "platform_sdk/Controller/UserCenter/QLEmailVerification.h"

#include "hostkit/ui/alerts/Alert.h"
#include "platform_sdk/Controller/QLScreenReplies.h"
#include "platform_sdk/Model/User/QLUser.h"
#include "platform_sdk/View/QLInputValidateView/QLCaptchaType.h"

namespace ql {

namespace {

std::string accountName() { return QLUser::sharedPlatform().username.value_or(""); }

}  // namespace

void askToSendVerificationMail(std::function<void()> confirmed) {
  auto alert = std::make_shared<hostkit::AlertView>("确认绑定邮箱", "我们将发送一封邮件到这个邮箱：" + accountName(),
                                                    "取消", std::vector<std::string>{"确认"});
  alert->setTag(kEmailAlertTag);
  alert->setDidDismiss([confirmed = std::move(confirmed)](hostkit::AlertView& shown, int index) {
    // Every button but the cancel one confirms, and an empty `confirmed` is passed over.
    if (index != shown.cancelButtonIndex() && confirmed) confirmed();
  });
  alert->show();
}

QLDict verificationMailBody() { return QLDict{{"to", accountName()}, {"type", QLCaptchaType::kEmailBind}}; }

void verificationMailSent(hostkit::View& view, const QLHttpRequest& request) {
  if (replySucceeded(view, request)) toast("发送成功");
}

}  // namespace ql
