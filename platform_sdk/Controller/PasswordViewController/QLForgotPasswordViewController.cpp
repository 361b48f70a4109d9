/*
 * Looks up an account and picks the way to recover it. nextAction validates the text and asks the
 * server what is bound to the account. checkFinish then either requests a code for the bound
 * mobile, whose reply sendFinish handles, or opens the e-mail screen directly. Because the steps
 * are separate replies, email and bindMobile carry the results of the check over to sendFinish.
 */
#include "platform_sdk/Controller/PasswordViewController/QLForgotPasswordViewController.h"

#include "platform_sdk/Controller/PasswordViewController/QLValidateAccountViewController.h"
#include "platform_sdk/Controller/QLScreenReplies.h"
#include "platform_sdk/Controller/UserCenter/BindPhone/QLInputValidateCodeViewController.h"
#include "platform_sdk/Model/Platform/QLPlatformSettings.h"
#include "platform_sdk/Utils/QLBase.h"
#include "platform_sdk/Utils/QLExtensions.h"
#include "platform_sdk/Utils/QLUtility.h"
#include "platform_sdk/Utils/QLValidators.h"
#include "platform_sdk/View/QLInputValidateView/QLCaptchaType.h"
#include "platform_sdk/View/QLOnePointLine/QLOnePointLine.h"

void QLForgotPasswordViewController::viewDidLoad() {
  QLBaseViewController::viewDidLoad();
  topBarView->setTitleWithString("忘记密码");
  topBarView->setLeftButtonWithTitle("登录", [this] { navigationController()->popViewController(true); });
  setBackScrollView();
  endEditWithTarget([this] { hiddenKeyBoard(); });
  const double width = topBarView->bounds().width;
  auto prompt =
      ql::adjustLabel({10, 74, width - 20, 0}, "输入需要找回密码的账号", hostkit::Font{"STHeitiSC-Light", 14});
  prompt->setTextColor(ql::rgb(51, 51, 51));
  backScrollView->addSubview(prompt);
  const double rowTop = prompt->frame().y + prompt->frame().height + 15;
  auto row = std::make_shared<hostkit::View>(hostkit::Rect{0, rowTop, width, 44});
  row->setBackgroundColor({1, 1, 1, 1});
  row->setAutoresizingMask(hostkit::kFlexibleWidth);
  // The 24-point field sits 10 points down, which centers it in the 44-point row.
  inputTextField = std::make_shared<hostkit::TextField>(hostkit::Rect{10, 10, width - 20, 24});
  inputTextField->setPlaceholder("账号");
  inputTextField->setFont(hostkit::Font{"STHeitiSC-Light", 16});
  inputTextField->setTextColor(ql::rgb(51, 51, 51));
  inputTextField->setKeyboardType(hostkit::KeyboardType::EmailAddress);
  inputTextField->setClearsWhileEditing(true);
  inputTextField->setShouldReturn([](hostkit::TextField& field) {
    field.resignFirstResponder();
    return true;
  });
  row->addSubview(inputTextField);
  keyboardAvoider = QLKeyboardAvoider::make(view(), backScrollView);
  keyboardAvoider->watch(inputTextField);
  row->addSubview(std::make_shared<QLOnePointLine>(hostkit::Rect{0, 0, width, 1}));
  // At y = 43 the one-point foot rule fills the last point of the 44-point row instead of falling
  // outside it.
  auto foot = std::make_shared<QLOnePointLine>(hostkit::Rect{0, 43, width, 1});
  foot->setLineColor({0.9667, 0.9667, 0.9667, 1});
  row->addSubview(foot);
  backScrollView->addSubview(row);
  nextButton = ql::getDefaultTitleButton({0, rowTop + 44 + 30, width, 40}, "下一步");
  nextButton->addTarget([this](hostkit::Button&) { nextAction(); });
  // The field starts empty, so the button starts disabled; textFieldDidChange keeps the two in
  // step from then on.
  ql::setTitleButtonEnabled(*nextButton, false);
  backScrollView->addSubview(nextButton);
  backScrollView->setContentSize({width, nextButton->frame().y + 40 + 20});
  inputTextField->becomeFirstResponder();
}

// Text changes are observed only between appearing and disappearing, so edits made on a screen
// pushed above do not reach this one's handler. The two overrides must stay paired.
void QLForgotPasswordViewController::viewWillAppear(bool animated) {
  QLBaseViewController::viewWillAppear(animated);
  observeTextChanges([this] { textFieldDidChange(); });
}

void QLForgotPasswordViewController::viewWillDisappear(bool animated) {
  QLBaseViewController::viewWillDisappear(animated);
  stopObservingTextChanges();
}

// Any non-empty text enables the button; the format is judged later, in nextAction.
void QLForgotPasswordViewController::textFieldDidChange() {
  ql::setTitleButtonEnabled(*nextButton, !inputTextField->text().empty());
}

void QLForgotPasswordViewController::hiddenKeyBoard() { inputTextField->resignFirstResponder(); }

void QLForgotPasswordViewController::nextAction() {
  hiddenKeyBoard();
  const std::string account = inputTextField->text();
  // An "@" anywhere decides which validator, which message and which from_type apply. "a@b" is
  // judged as an e-mail address, while "138" is judged as a phone number.
  const bool byMail = isEmail(account);
  if (byMail && !ql::isValidateEmail(account)) {
    ql::toast("请输入正确的邮箱地址");
    return;
  }
  if (!byMail && !ql::isValidatePhone(account)) {
    ql::toast("请输入正确的手机号码");
    return;
  }
  // Reached only with a well-formed account, so the progress display never covers a rejected
  // entry.
  QLBase::sharedInstance().showHUDwithView(*view(), true);
  send(QLPlatformSettings::shared().serverDomain + "api/check-phone-bind-or-email-bind",
       QLDict{{"from", account}, {"from_type", byMail ? "email" : "mobile"}},
       &QLForgotPasswordViewController::checkFinish);
}

void QLForgotPasswordViewController::checkFinish(QLHttpRequest& request) {
  if (!ql::replySucceeded(*view(), request)) return;
  // A reply without a data object is read as an empty one, so the lookups below still have
  // something to work on.
  const QLDict data = QLUtility::safeObject(request.result(), "data").value_or(QLDict::object());
  // Kept in a member because the captcha reply that later needs it does not come from this
  // request.
  email = QLUtility::safeString(data, "email");
  // The mobile wins when the account has both. It is stored before the send so that sendFinish can
  // pass on the same number the code went to.
  if (auto mobile = QLUtility::safeString(data, "mobile")) {
    bindMobile = mobile;
    send(QLPlatformSettings::shared().serverDomain + "api/send-captcha",
         QLDict{{"to", *mobile}, {"type", QLCaptchaType::kPhonePwdBack}}, &QLForgotPasswordViewController::sendFinish);
    return;
  }
  auto next = std::make_shared<QLValidateAccountViewController>();
  next->validateAddress = QLUtility::safeString(data, "email");
  navigationController()->pushViewController(next, true);
}

// The code entry screen opens only after the server has accepted the captcha request. On failure
// the user stays here and can press the button again, which repeats the account check first.
void QLForgotPasswordViewController::sendFinish(QLHttpRequest& request) {
  if (!ql::replySucceeded(*view(), request)) return;
  ql::toast("发送成功");
  auto next = std::make_shared<QLInputValidateCodeViewController>();
  next->mobileNumber = bindMobile;
  next->backTitle = "忘记密码";
  next->validateType = 0;
  next->email = email;
  navigationController()->pushViewController(next, true);
}
