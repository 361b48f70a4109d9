/*
 * Serves both steps of the e-mail change with one class, told apart by changEmailType. The first
 * step's button pushes a second instance in confirmation mode, and that one's button asks for the
 * form. viewDidLoad creates the views with provisional frames; viewWillFirstAppear sets the text,
 * and resetViews then places everything from its height.
 */
#include "platform_sdk/Controller/ServiceSupport/QLChangeEmailHelpViewController.h"

#include "platform_sdk/Utils/QLExtensions.h"

void QLChangeEmailHelpViewController::viewDidLoad() {
  QLFormOpenerViewController::viewDidLoad();
  topBarView->setTitleWithString("如何修改邮箱");
  topBarView->setLeftButtonWithTitle("客服中心", [this] { clickBack(); });
  setBackScrollView();
  const double width = topBarView->bounds().width;
  tipsBackView = std::make_shared<hostkit::View>(hostkit::Rect{0, 59, width, 40});
  tipsBackView->setBackgroundColor({1, 1, 1, 1});
  tipsBackView->addSubview(tips.tipsLabel);
  backScrollView->addSubview(tipsBackView);
  confirmButton = ql::getOrangeTitleButton(
      {0, 129, width, 40}, changEmailType == 1 ? "我已阅读上述信息，申请修改邮箱" : "我已确认，申请修改认证邮箱");
  confirmButton->addTarget([this](hostkit::Button&) { clickChangeEmail(); });
  backScrollView->addSubview(confirmButton);
}

void QLChangeEmailHelpViewController::viewWillFirstAppear() {
  if (changEmailType == 1) {
    tips.setTipsString(
        "1、认证邮箱修改成功后，对应账号登陆名同时修改为新邮箱，原始登录名将不能使用。同时可以被其他用户注册。请使用新"
        "邮"
        "箱进行登陆；\n"
        "2、认证邮箱修改成功后，将处于“未认证状态”。您需自行完成认证。但是可以使用新邮箱地址进行修改密码操作；\n"
        "3、认证手机一年仅可以修改一次；\n"
        "4、我们会将问题处理结果同时发送至联系邮箱及修改后的认证邮箱。");
  } else {
    tips.setTipsString(
        "认证邮箱不能通过自助形式进行修改，您需要提交表单给客服中心进行审核后进行修改。\n"
        "修改后的邮箱处于\"未认证状态\"，您需要自助完成邮箱认证，但是可以在认证之前进行修改密码操作。\n"
        "请务必确保新的邮件地址能够正常接收邮件。修改成功后新的邮件地址可变更为登录名，"
        "原始登录名将不能使用。\n认证邮箱一年仅能修改一次。",
        {"原始登录名将不能使用。\n认证邮箱一年仅能修改一次。"});
  }
  // Follows the text and comes before resetViews, which measures the block.
  tips.setParagraph();
  resetViews();
  if (changEmailType == 1) topBarView->setTitleWithString("修改邮箱确认");
}

void QLChangeEmailHelpViewController::resetViews() {
  if (!tipsBackView) return;
  const double width = topBarView->bounds().width;
  // If layout returns 220, height is 200: the white panel is 240 high and ends at 299, the button
  // starts at 329, and the content is 389 high.
  const double height = tips.layout(width, 20) - 20;
  tipsBackView->setFrame({0, 59, width, height + 40});
  confirmButton->setFrame({0, ql::bottom(*tipsBackView) + 30, width, 40});
  backScrollView->setContentSize({width, ql::bottom(*confirmButton) + 20});
}

void QLChangeEmailHelpViewController::clickChangeEmail() {
  if (changEmailType == 1) {
    getFormDetails("3");
    return;
  }
  auto confirm = std::make_shared<QLChangeEmailHelpViewController>();
  confirm->backTitle = "返回";
  // Set before the push, because viewDidLoad picks the button caption by it.
  confirm->changEmailType = 1;
  navigationController()->pushViewController(confirm, true);
}
