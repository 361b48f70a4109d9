/*
 * Shows the recovery address with a send button and runs the one request behind it. The bars and
 * the scroll view are made when the view loads, the content on the first appearance. A tap puts
 * the loading indicator over the view and sends the address through the base class's tracked send,
 * which brings the reply back to sendFinish while the screen lives.
 */
#include "platform_sdk/Controller/PasswordViewController/QLValidateAccountViewController.h"

#include "platform_sdk/Controller/QLScreenReplies.h"
#include "platform_sdk/Model/Platform/QLPlatformSettings.h"
#include "platform_sdk/Utils/QLBase.h"
#include "platform_sdk/Utils/QLExtensions.h"
#include "platform_sdk/View/QLInputValidateView/QLCaptchaType.h"

void QLValidateAccountViewController::viewDidLoad() {
  QLBaseViewController::viewDidLoad();
  topBarView->setTitleWithString("找回密码");
  topBarView->setLeftButtonWithTitle("忘记密码", [this] { navigationController()->popViewController(true); });
  setBackScrollView();
}

// The label takes validateAddress as it stands now, while a tap reads it afresh, so set it before
// the screen appears.
void QLValidateAccountViewController::viewWillFirstAppear() { setViews(); }

void QLValidateAccountViewController::setViews() {
  const double width = topBarView->bounds().width;
  // The views below are placed from this label's resulting frame, so its height moves them and the
  // content size.
  emailLabel =
      ql::adjustLabel({10, 74, width - 20, 0}, validateAddress.value_or(""), hostkit::Font{"HelveticaNeue-Bold", 16});
  emailLabel->setTextColor(ql::rgb(51, 51, 51));
  backScrollView->addSubview(emailLabel);
  auto notice = ql::adjustLabel({10, emailLabel->frame().y + emailLabel->frame().height + 6, width - 20, 0},
                                "我们将发送验证邮件到您的邮箱，请点击获取", hostkit::Font{"STHeitiSC-Light", 14});
  notice->setTextColor(ql::rgb(51, 51, 51));
  backScrollView->addSubview(notice);
  auto sendButton =
      ql::getOrangeTitleButton({0, notice->frame().y + notice->frame().height + 30, width, 40}, "发送验证邮件");
  sendButton->addTarget([this](hostkit::Button&) { sendValidateAction(); });
  backScrollView->addSubview(sendButton);
  backScrollView->setContentSize({width, sendButton->frame().y + 40 + 20});
}

void QLValidateAccountViewController::sendValidateAction() {
  QLBase::sharedInstance().showHUDwithView(*view(), true);
  send(QLPlatformSettings::shared().serverDomain + "api/send-captcha",
       QLDict{{"to", validateAddress.value_or("")}, {"type", QLCaptchaType::kEmailPwdBack}},
       &QLValidateAccountViewController::sendFinish);
}

void QLValidateAccountViewController::sendFinish(QLHttpRequest& request) {
  // On a failed reply the screen stays, so the player can tap again.
  if (!ql::replySucceeded(*view(), request)) return;
  ql::toast("发送成功");
  navigationController()->popToRootViewController(true);
}
