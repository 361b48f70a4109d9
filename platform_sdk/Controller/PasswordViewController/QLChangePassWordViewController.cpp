/*
 * Builds a two-field password form, checks the entry locally and posts it with the phone number
 * and reset token. The screen that pushes this one fills in the optional fields, and the views are
 * built on first appearance from the bars and scroll view made in viewDidLoad. The confirm button
 * and the return key of the second field both lead to changePasswordAction, whose reply arrives in
 * resetFinish.
 */
#include "platform_sdk/Controller/PasswordViewController/QLChangePassWordViewController.h"

#include "platform_sdk/Controller/PasswordViewController/QLPasswordForm.h"
#include "platform_sdk/Controller/QLScreenReplies.h"
#include "platform_sdk/Model/Platform/QLPlatformSettings.h"
#include "platform_sdk/Utils/QLBase.h"
#include "platform_sdk/Utils/QLExtensions.h"
#include "platform_sdk/Utils/QLTextRules.h"

void QLChangePassWordViewController::viewDidLoad() {
  QLBaseViewController::viewDidLoad();
  topBarView->setTitleWithString("设置新密码");
  topBarView->setLeftButtonWithTitle("游戏", [this] { navigationController()->popViewController(true); });
  setBackScrollView();
  endEditWithTarget([this] { hiddenKeyBoard(); });
}

// The heading reads email here, so a value assigned after the first appearance would not show.
void QLChangePassWordViewController::viewWillFirstAppear() { setViews(); }

void QLChangePassWordViewController::setViews() {
  const double width = topBarView->bounds().width;
  auto heading = ql::adjustLabel({10, 74, width - 20, 0}, "账号: " + email.value_or("") + "正在重置密码",
                                 hostkit::Font{"STHeitiSC-Light", 14});
  heading->setTextColor(ql::rgb(153, 153, 153));
  backScrollView->addSubview(heading);
  // The form hangs 15 points below the heading's resulting frame, so a taller heading pushes
  // everything under it down.
  QLPasswordForm form(*backScrollView, heading->frame().y + heading->frame().height + 15, width,
                      {"新密码", "重复新密码"}, 10);
  currentPasswordTextField = form.field(0);
  repeatPasswordTextField = form.field(1);
  keyboardAvoider = QLKeyboardAvoider::make(view(), backScrollView);
  for (auto& field : {currentPasswordTextField, repeatPasswordTextField}) {
    ql::limitLength(*field, 18);
    keyboardAvoider->watch(field);
  }
  currentPasswordTextField->setShouldReturn([this](hostkit::TextField&) {
    repeatPasswordTextField->becomeFirstResponder();
    return true;
  });
  repeatPasswordTextField->setShouldReturn([this](hostkit::TextField&) {
    changePasswordAction();
    return true;
  });
  auto confirm = ql::getOrangeTitleButton({0, form.bottom() + 30, width, 40}, "确定");
  confirm->addTarget([this](hostkit::Button&) { changePasswordAction(); });
  backScrollView->addSubview(confirm);
  // Ends the scrollable area 20 points below the 40-point button. A form at y = 100 is 89 high,
  // which puts the button at 219 and the content end at 279.
  backScrollView->setContentSize({width, confirm->frame().y + 40 + 20});
}

void QLChangePassWordViewController::changePasswordAction() {
  hiddenKeyBoard();
  const std::string password = currentPasswordTextField->text();
  if (!checkPassWordString(password)) return;
  // Both checks come before the progress display and the request, so a rejected entry leaves the
  // screen ready for another try.
  if (password != repeatPasswordTextField->text()) {
    ql::toast("两次输入密码不一致");
    return;
  }
  QLBase::sharedInstance().showHUDwithView(*view(), true);
  // An unset phone number or token is sent as an empty string, leaving the decision to the server.
  QLDict body = {{"from", phoneNum.value_or("")},
                 {"password", password},
                 {"from_type", "mobile"},
                 {"token", passwordToken.value_or("")}};
  send(QLPlatformSettings::shared().httpsServerDomain + "api/reset-pwd", body,
       &QLChangePassWordViewController::resetFinish);
}

void QLChangePassWordViewController::resetFinish(QLHttpRequest& request) {
  // A failed reply stops here and keeps this screen and its fields in place.
  if (!ql::replySucceeded(*view(), request)) return;
  ql::toast("修改成功,请牢记新密码");
  navigationController()->popToRootViewController(true);
}

void QLChangePassWordViewController::hiddenKeyBoard() {
  currentPasswordTextField->resignFirstResponder();
  repeatPasswordTextField->resignFirstResponder();
}
