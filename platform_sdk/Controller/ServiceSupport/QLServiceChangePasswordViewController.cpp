/*
 * Offers the manual change of the bound mobile or e-mail as two rows above a tip. viewDidLoad
 * creates the rows and prepares the tip's text and style; resetViews places the tip and sizes the
 * page, so calling it again fits both to a new width.
 */
#include "platform_sdk/Controller/ServiceSupport/QLServiceChangePasswordViewController.h"

#include <memory>

#include "platform_sdk/Controller/ServiceSupport/QLChangeEmailHelpViewController.h"
#include "platform_sdk/Controller/ServiceSupport/QLChangeMobileViewController.h"
#include "platform_sdk/Controller/ServiceSupport/QLServiceMenu.h"

void QLServiceChangePasswordViewController::viewDidLoad() {
  QLBaseViewController::viewDidLoad();
  topBarView->setTitleWithString("人工修改密码");
  topBarView->setLeftButtonWithTitle("修改密码", [this] { clickBack(); });
  setBackScrollView();
  ql::addTwoRows(
      *backScrollView, "修改认证手机", [this] { clickChangeMobile(); }, "修改认证邮箱", [this] { clickChangeEmail(); });
  backScrollView->addSubview(tips.tipsLabel);
  // The stretches in the second argument must repeat the text word for word, because they are
  // found by search; one that no longer matches simply stays unemphasised.
  tips.setTipsString(
      "沃岚客服工作人员不会直接修改或索要您的登陆密码！\n"
      "我们可以根据您填写的资料帮助您将认证手机或邮箱修改为可用状态。您可以通过自助形式修改密码。\n"
      "中国大陆用户，如果您的手机能够正常接收短信，我们建议您修改认证手机。将有效提高您账号安全等级。\n"
      "如果您是海外用户，手机处于不可用状态，只能修改认证邮箱。如果您需要修改认证邮箱，请务必保证新提交的邮箱处于可"
      "用状态，修改邮箱成功后，登陆名将更新为新邮箱。老登陆名将不能使用。认证邮箱一年修改一次。",
      {"沃岚客服工作人员不会直接修改或索要您的登陆密码！\n",
       "如果您需要修改认证邮箱，请务必保证新提交的邮箱处于可用状态，修改邮箱成功后，登陆名将更新为新邮箱。老登陆名将"
       "不能使用。认证邮箱一年修改一次"});
  tips.setParagraph();
}

void QLServiceChangePasswordViewController::resetViews() {
  // The scroll view is made in viewDidLoad, so an earlier call has nothing to lay out.
  if (!backScrollView) return;
  // The second row ends at 162, which leaves 30 points above the tip.
  tips.layoutPage(*backScrollView, topBarView->bounds().width, 192);
}

void QLServiceChangePasswordViewController::clickChangeMobile() {
  auto mobile = std::make_shared<QLChangeMobileViewController>();
  mobile->backTitle = "修改密码";
  navigationController()->pushViewController(mobile, true);
}

void QLServiceChangePasswordViewController::clickChangeEmail() {
  auto email = std::make_shared<QLChangeEmailHelpViewController>();
  email->changEmailType = 1;
  navigationController()->pushViewController(email, true);
}
