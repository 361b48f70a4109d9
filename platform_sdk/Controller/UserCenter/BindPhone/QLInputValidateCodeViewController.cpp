/*
 * Checks a code sent to a phone and moves on according to validateType. The kind picks the extra
 * views, the endpoint and the reply handler, and the handler either pushes the next screen or,
 * after a binding, pops back to where it began. The opener must set the kind, the number and the
 * email before the first appearance, when they are copied into the input view or kept for the next
 * screen.
 */
#include "platform_sdk/Controller/UserCenter/BindPhone/QLInputValidateCodeViewController.h"

#include "platform_sdk/Controller/PasswordViewController/QLChangePassWordViewController.h"
#include "platform_sdk/Controller/PasswordViewController/QLValidateAccountViewController.h"
#include "platform_sdk/Controller/QLScreenReplies.h"
#include "platform_sdk/Controller/UserCenter/BindPhone/QLBindPhoneViewController.h"
#include "platform_sdk/Controller/UserCenter/Login/QLLoginViewController.h"
#include "platform_sdk/Controller/UserCenter/UserDetail/QLUserDetailViewController.h"
#include "platform_sdk/Model/Platform/QLPlatformSession.h"
#include "platform_sdk/Model/Platform/QLPlatformSettings.h"
#include "platform_sdk/Utils/QLBase.h"
#include "platform_sdk/Utils/QLExtensions.h"
#include "platform_sdk/Utils/QLUtility.h"
#include "platform_sdk/View/QLInputValidateView/QLCaptchaType.h"

void QLInputValidateCodeViewController::viewDidLoad() {
  QLBaseViewController::viewDidLoad();
  topBarView->setTitleWithString("输入验证码");
  topBarView->setLeftButtonWithTitle("绑定手机", [this] { clickBack(); });
  validateView = QLInputValidateView::initWithFrame(topBarView->bounds());
  // The input view also serves as the scroll view. It fills the whole panel, so it is sent to the
  // back to keep the header above it.
  backScrollView = validateView;
  topBarView->addSubview(validateView);
  topBarView->sendSubviewToBack(validateView.get());
  endEditWithTarget([this] { validateView->endEdit(); });
}

void QLInputValidateCodeViewController::viewWillFirstAppear() { setInputValidateView(); }

void QLInputValidateCodeViewController::setInputValidateView() {
  validateView->mobile = mobileNumber.value_or("");
  validateView->validateType = validateType;
  validateView->setViews();
  validateView->setConfirmTarget([this] { sendValidateCodeAction(); });
  validateView->setResendTarget([this] { resendValidateCodeAction(); });
  // Kind 3 only changes the title. The other kinds make the same reset call as sendFinish does
  // after a successful resend, so opening the screen counts as a fresh send.
  if (validateType == 3) {
    topBarView->setTitleWithString("换绑手机");
  } else {
    validateView->resetGetCheckcodeButton();
  }
  if (validateType == 0) {
    const hostkit::Font font{"STHeitiSC-Light", 13};
    const std::string title = "通过邮箱找回密码";
    const hostkit::Size text = ql::textSize(title, font);
    const double width = text.width + 20;
    // The link is 20 wider than its text and ends at the right edge: in a panel 320 wide, text 104
    // wide gives a button 124 wide at x 196. lastViewBottom is read only after setViews has run.
    auto toMail = std::make_shared<hostkit::Button>(
        hostkit::Rect{topBarView->bounds().width - width, validateView->lastViewBottom + 20, width, text.height});
    toMail->setTitle(title);
    toMail->setTitleFont(font);
    toMail->setTitleColor(ql::rgb(153, 153, 153), hostkit::ControlState::Normal);
    toMail->setAutoresizingMask(hostkit::kFlexibleLeftMargin);
    toMail->addTarget([this](hostkit::Button&) { changeToEmail(); });
    validateView->addSubview(toMail);
  }
}

void QLInputValidateCodeViewController::sendValidateCodeAction() {
  validateView->endEdit();
  QLBase::sharedInstance().showHUDwithView(*view(), true);
  const std::string base = QLPlatformSettings::shared().serverDomain;
  QLDict body = {{"mobile", mobileNumber.value_or("")}, {"captcha", validateView->inputField->text()}};
  // Each kind pairs its endpoint with its own reply handler. Every value other than 0 and 3 goes
  // to the binding call, which alone adds a type: kind 1 sends the first-binding type, the rest
  // the change type.
  switch (validateType) {
    case 0: send(base + "api/check-pwd-captcha", body, &QLInputValidateCodeViewController::validateFinish); break;
    case 3:
      send(base + "api/phone-change-check", body, &QLInputValidateCodeViewController::changeMobileChechkFinish);
      break;
    default:
      body["type"] = validateType == 1 ? QLCaptchaType::kPhoneBind : QLCaptchaType::kPhoneChangeBind;
      send(base + "api/phone-bind", body, &QLInputValidateCodeViewController::bindFinish);
  }
}

void QLInputValidateCodeViewController::resendValidateCodeAction() {
  // A tap during the countdown sends nothing.
  if (validateView->isCounting) return;
  QLBase::sharedInstance().showHUDwithView(*view(), true);
  send(QLPlatformSettings::shared().serverDomain + "api/send-captcha",
       QLDict{{"to", mobileNumber.value_or("")}, {"type", QLCaptchaType::forCaptchaResend(validateType)}},
       &QLInputValidateCodeViewController::sendFinish);
}

void QLInputValidateCodeViewController::changeToEmail() {
  auto next = std::make_shared<QLValidateAccountViewController>();
  next->validateAddress = email;
  navigationController()->pushViewController(next, true);
}

void QLInputValidateCodeViewController::sendFinish(QLHttpRequest& request) {
  // The button is reset only after a successful send, so a failed one starts no new wait.
  if (ql::replySucceeded(*view(), request)) validateView->resetGetCheckcodeButton();
}

void QLInputValidateCodeViewController::validateFinish(QLHttpRequest& request) {
  if (!ql::replySucceeded(*view(), request)) return;
  // A reply without "data" is read as an empty object, so the token lookup still has something to
  // search.
  const QLDict data = QLUtility::safeObject(request.result(), "data").value_or(QLDict::object());
  auto next = std::make_shared<QLChangePassWordViewController>();
  next->phoneNum = mobileNumber;
  next->passwordToken = QLUtility::safeString(data, "get_pwd_token");
  next->email = email;
  navigationController()->pushViewController(next, true);
}

// Prefers the user detail screen nearest the top. Failing that, a signed-in user whose stack
// starts with the login screen returns to the screen above it: login, A, B, this gives A.
// Otherwise the root is the target. The screen must be in a navigation stack when this is called.
hostkit::ViewController* QLInputValidateCodeViewController::returnTarget() const {
  const auto& stack = navigationController()->viewControllers();
  for (auto it = stack.rbegin(); it != stack.rend(); ++it)
    if (dynamic_cast<QLUserDetailViewController*>(it->get())) return it->get();
  if (stack.size() > 1 && dynamic_cast<QLLoginViewController*>(stack.front().get()) &&
      QLPlatformSession::shared().isLogin)
    return stack[1].get();
  return stack.front().get();
}

void QLInputValidateCodeViewController::bindFinish(QLHttpRequest& request) {
  if (!ql::replySucceeded(*view(), request)) return;
  ql::toast("绑定成功");
  // Worked out before the post, while the stack is still whole.
  hostkit::ViewController* target = returnTarget();
  // Observers may close the whole window: keep this screen until it is done.
  auto self = shared_from_this();
  hostkit::NotificationCenter::defaultCenter().post("QLPhone_bind_success", "QLInputValidateCodeViewController",
                                                    {{"newPhoneNumber", mobileNumber.value_or("")}});
  // Looked up again because an observer may have taken this screen out of its navigation; then
  // there is nothing to pop.
  if (auto* navigation = navigationController()) navigation->popToViewController(target, true);
}

void QLInputValidateCodeViewController::changeMobileChechkFinish(QLHttpRequest& request) {
  if (!ql::replySucceeded(*view(), request)) return;
  auto next = std::make_shared<QLBindPhoneViewController>();
  next->backTitle = "换绑手机";
  // Type 1 makes the next screen open this class again with kind 2, which finishes the change
  // through the binding call.
  next->bindType = 1;
  navigationController()->pushViewController(next, true);
}
