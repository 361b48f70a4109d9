/*
 * Lets a user replace a known password. The form is built once in viewDidLoad, and the return key
 * walks from the old password through the new one to its repetition, where it submits just as the
 * confirm button does. changePassword checks the new password locally before sending, and
 * changePassWordFinish leaves the screen on success.
 */
#include "platform_sdk/Controller/PasswordViewController/QLUserCenterChangePasswordViewController.h"

#include "platform_sdk/Controller/PasswordViewController/QLPasswordForm.h"
#include "platform_sdk/Controller/QLScreenReplies.h"
#include "platform_sdk/Model/Platform/QLPlatformSettings.h"
#include "platform_sdk/Utils/QLBase.h"
#include "platform_sdk/Utils/QLExtensions.h"
#include "platform_sdk/Utils/QLTextRules.h"

void QLUserCenterChangePasswordViewController::viewDidLoad() {
  QLBaseViewController::viewDidLoad();
  topBarView->setTitleWithString("设置新密码");
  topBarView->setLeftButtonWithTitle("个人信息", [this] { navigationController()->popViewController(true); });
  setBackScrollView();
  endEditWithTarget([this] { endEdit(); });
  const double width = topBarView->bounds().width;
  // The indexes below follow this caption order. Three rows from y = 74 end at 207, which places
  // the button at 237 and the content end at 297.
  QLPasswordForm form(*backScrollView, 74, width, {"旧密码", "新密码", "确认密码"}, 0);
  oldPasswordTextField = form.field(0);
  currentPasswordTextField = form.field(1);
  repeatNewPasswordField = form.field(2);
  keyboardAvoider = QLKeyboardAvoider::make(view(), backScrollView);
  for (auto* field : {&oldPasswordTextField, &currentPasswordTextField, &repeatNewPasswordField})
    keyboardAvoider->watch(*field);
  // Only the two new password fields are limited to 18 characters; the old one is left without
  // this limit.
  ql::limitLength(*currentPasswordTextField, 18);
  ql::limitLength(*repeatNewPasswordField, 18);
  oldPasswordTextField->setShouldReturn([this](hostkit::TextField&) {
    currentPasswordTextField->becomeFirstResponder();
    return true;
  });
  currentPasswordTextField->setShouldReturn([this](hostkit::TextField&) {
    repeatNewPasswordField->becomeFirstResponder();
    return true;
  });
  repeatNewPasswordField->setShouldReturn([this](hostkit::TextField&) {
    changePassword();
    return true;
  });
  auto confirm = ql::getOrangeTitleButton({0, form.bottom() + 30, width, 40}, "确定");
  confirm->addTarget([this](hostkit::Button&) { changePassword(); });
  backScrollView->addSubview(confirm);
  backScrollView->setContentSize({width, confirm->frame().y + 40 + 20});
}

// Ends editing for whichever field is active and also resets the scroll view's transform, so no
// shift remains once the keyboard is dismissed.
void QLUserCenterChangePasswordViewController::endEdit() {
  view()->endEditing();
  backScrollView->setTransform(hostkit::Transform::identity());
}

void QLUserCenterChangePasswordViewController::changePassword() {
  endEdit();
  const std::string password = currentPasswordTextField->text();
  if (!checkPassWordString(password)) return;
  // Compared before anything is sent, since the request carries the new password once and the
  // server could not notice a mismatch.
  if (password != repeatNewPasswordField->text()) {
    ql::toast("两次输入密码不一致");
    return;
  }
  QLBase::sharedInstance().showHUDwithView(*view(), true);
  // The old password goes out as typed; the local checks cover the new one alone.
  send(QLPlatformSettings::shared().httpsServerDomain + "api/change-pass-word",
       QLDict{{"oldpass", oldPasswordTextField->text()}, {"newpass", password}},
       &QLUserCenterChangePasswordViewController::changePassWordFinish);
}

void QLUserCenterChangePasswordViewController::changePassWordFinish(QLHttpRequest& request) {
  // On failure the screen stays open with its fields, so the user can correct the entry and submit
  // again.
  if (!ql::replySucceeded(*view(), request, "网络繁忙，请稍后再试")) return;
  ql::toast("修改成功");
  navigationController()->popViewController(true);
}
