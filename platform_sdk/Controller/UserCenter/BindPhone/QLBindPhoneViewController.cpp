/*
 * Takes a phone number, has the server send a code to it and, once that reply succeeds, pushes the
 * code entry screen. bindType picks the texts, the captcha type and the kind of the next screen,
 * so the opener must set it before the view loads; tipsText is read when the views are built on
 * first appearance. Text changes are observed between appearing and disappearing, and each one
 * updates the button.
 */
#include "platform_sdk/Controller/UserCenter/BindPhone/QLBindPhoneViewController.h"

#include "platform_sdk/Controller/QLScreenReplies.h"
#include "platform_sdk/Controller/UserCenter/BindPhone/QLInputValidateCodeViewController.h"
#include "platform_sdk/Model/Platform/QLPlatformSettings.h"
#include "platform_sdk/Utils/QLBase.h"
#include "platform_sdk/Utils/QLExtensions.h"
#include "platform_sdk/Utils/QLTextRules.h"
#include "platform_sdk/Utils/QLValidators.h"
#include "platform_sdk/View/QLInputValidateView/QLCaptchaType.h"
#include "platform_sdk/View/QLOnePointLine/QLOnePointLine.h"

std::shared_ptr<QLBindPhoneViewController> QLBindPhoneViewController::offerAfterSignIn() {
  auto screen = std::make_shared<QLBindPhoneViewController>();
  screen->backTitle = "游戏";
  screen->tipsText = "为了账号安全，强烈建议您绑定手机，享受更多服务";
  screen->bindType = 0;
  screen->showFromLogin = true;
  return screen;
}

void QLBindPhoneViewController::viewDidLoad() {
  QLBaseViewController::viewDidLoad();
  topBarView->setTitleWithString(bindType == 1 ? "输入新手机号" : "绑定手机");
  topBarView->setLeftButtonWithTitle("个人中心", [this] { backAction(); });
  setBackScrollView();
  endEditWithTarget([this] { hiddenKeyBoard(); });
}

void QLBindPhoneViewController::viewWillAppear(bool animated) {
  QLBaseViewController::viewWillAppear(animated);
  observeTextChanges([this] { textFieldDidChange(); });
}

void QLBindPhoneViewController::viewWillFirstAppear() { setViews(); }

void QLBindPhoneViewController::viewWillDisappear(bool animated) {
  QLBaseViewController::viewWillDisappear(animated);
  stopObservingTextChanges();
}

void QLBindPhoneViewController::setViews() {
  const double width = topBarView->bounds().width;
  double rowTop = 74;
  if (tipsText) {
    // The label goes in with height 0 and the row is placed from the frame that comes back. Advice
    // 40 high puts the row at 74 + 40 + 15 = 129.
    auto advice = ql::adjustLabel({10, 74, width - 20, 0}, *tipsText, hostkit::Font{"STHeitiSC-Light", 16});
    advice->setTextColor(ql::rgb(51, 51, 51));
    backScrollView->addSubview(advice);
    rowTop = advice->frame().y + advice->frame().height + 15;
  }
  auto row = std::make_shared<hostkit::View>(hostkit::Rect{0, rowTop, width, 44});
  row->setBackgroundColor({1, 1, 1, 1});
  row->setAutoresizingMask(hostkit::kFlexibleWidth);
  phoneTextField = std::make_shared<hostkit::TextField>(hostkit::Rect{10, 10, width - 20, 24});
  phoneTextField->setPlaceholder(bindType == 1 ? "输入新的需要绑定的手机号" : "输入需要绑定的手机号");
  phoneTextField->setFont(hostkit::Font{"STHeitiSC-Light", 16});
  phoneTextField->setTextColor(ql::rgb(51, 51, 51));
  phoneTextField->setClearsWhileEditing(true);
  phoneTextField->setKeyboardType(hostkit::KeyboardType::NumberPad);
  phoneTextField->setAutoresizingMask(hostkit::kFlexibleWidth);
  ql::limitLength(*phoneTextField, 11);
  row->addSubview(phoneTextField);
  row->addSubview(std::make_shared<QLOnePointLine>(hostkit::Rect{0, 0, width, 1}));
  auto foot = std::make_shared<QLOnePointLine>(hostkit::Rect{0, 43, width, 1});
  foot->setLineColor(ql::rgb(246, 246, 246));
  row->addSubview(foot);
  backScrollView->addSubview(row);
  // Without advice the row starts at 74, the button at 148, and the content ends at 148 + 40 + 20
  // = 208.
  nextButton = ql::getDefaultTitleButton({0, rowTop + 44 + 30, width, 40}, "下一步");
  nextButton->addTarget([this](hostkit::Button&) { getValidateCodeAction(); });
  backScrollView->addSubview(nextButton);
  // Sets the button's first state by hand, as no edit has happened yet. Both the field and the
  // button must exist by now.
  textFieldDidChange();
  backScrollView->setContentSize({width, nextButton->frame().y + 40 + 20});
  phoneTextField->becomeFirstResponder();
}

void QLBindPhoneViewController::textFieldDidChange() {
  // Any text enables the button; whether it is a valid number is checked only on the tap.
  ql::setTitleButtonEnabled(*nextButton, !phoneTextField->text().empty());
}

void QLBindPhoneViewController::hiddenKeyBoard() { phoneTextField->resignFirstResponder(); }

void QLBindPhoneViewController::getValidateCodeAction() {
  const std::string number = phoneTextField->text();
  // A bad number stops here, before the keyboard is dismissed or the progress view shown, so the
  // user can go on typing.
  if (!ql::isValidatePhone(number)) {
    ql::toast("请填写正确的手机号");
    return;
  }
  hiddenKeyBoard();
  QLBase::sharedInstance().showHUDwithView(*view(), true);
  send(QLPlatformSettings::shared().httpsServerDomain + "api/send-captcha",
       QLDict{{"to", number}, {"type", QLCaptchaType::forPhoneBinding(bindType)}},
       &QLBindPhoneViewController::sendFinish);
}

void QLBindPhoneViewController::sendFinish(QLHttpRequest& request) {
  // A refused send leaves this screen and its number in place for another try.
  if (!ql::replySucceeded(*view(), request)) return;
  ql::toast("发送成功");
  auto next = std::make_shared<QLInputValidateCodeViewController>();
  next->mobileNumber = phoneTextField->text();
  next->backTitle = "发送验证";
  // Translates the binding type into the code screen's kind: 0 becomes 1, a first phone, and 1
  // becomes 2, a replacement.
  next->validateType = bindType == 0 ? 1 : 2;
  navigationController()->pushViewController(next, true);
}

void QLBindPhoneViewController::backAction() {
  // Nothing is popped in this case: the return leaves the navigation to whoever observes the
  // notification.
  if (showFromLogin) {
    // The sign-in flow that offered the binding closes the window on this.
    hostkit::NotificationCenter::defaultCenter().post("QLPhone_bind_success", "QLBindPhoneViewController");
    return;
  }
  navigationController()->popViewController(true);
}
