/*
 * Builds the registration form, checks what was typed, sends it to the server and passes an
 * accepted reply to the helpers that sign the new account in. viewDidLoad decides whether a trial
 * account is in use before it builds anything, since the back button's title, its action and the
 * request body depend on that. setViews then creates the input fields, so the methods that touch
 * them must not run earlier. The document type comes from a picker sheet, which keeps the shown
 * text and the number behind it in step.
 */
#include "platform_sdk/Controller/UserCenter/Login/QLRegisterViewController.h"

#include "platform_sdk/Controller/QLSDKWindow.h"
#include "platform_sdk/Controller/QLScreenReplies.h"
#include "platform_sdk/Controller/UserCenter/Login/QLAgreementViewController.h"
#include "platform_sdk/Controller/UserCenter/Login/QLLoginForm.h"
#include "platform_sdk/Controller/UserCenter/Login/QLRegistrationReply.h"
#include "platform_sdk/Model/Platform/QLPlatformSettings.h"
#include "platform_sdk/Model/User/QLUser.h"
#include "platform_sdk/Utils/QLBase.h"
#include "platform_sdk/Utils/QLExtensions.h"
#include "platform_sdk/Utils/QLTextRules.h"
#include "platform_sdk/Utils/QLUtility.h"
#include "platform_sdk/Utils/QLValidators.h"

void QLRegisterViewController::viewDidLoad() {
  QLBaseViewController::viewDidLoad();
  const QLUser& user = QLUser::sharedPlatform();
  // A trial account is a stored user with a pid but no username. This assignment replaces whatever
  // value the flag had before the view loaded.
  isTestPlay = isFilled(user.pid) && !isFilled(user.username);
  topBarView->setTitleWithString(QLPlatformSettings::shared().isShowQL ? "注册沃岚账号" : "注册账号");
  // The title goes with what clickBack does: "游戏" closes the SDK window for a trial account, "登录"
  // returns to the screen before.
  topBarView->setLeftButtonWithTitle(isTestPlay ? "游戏" : "登录", [this] { clickBack(); });
  // Must precede setViews, which places the form and the buttons on backScrollView.
  setBackScrollView();
  endEditWithTarget([this] { hiddenKeyBoard(); });
  setViews();
}

void QLRegisterViewController::setViews() {
  const double width = topBarView->bounds().width;
  // The order of these labels fixes the row numbers used below: form.field(0) is the account and
  // form.field(4) the document number. Inserting a row shifts every later index, including those
  // given to addPasswordSwitch and addPullDown.
  QLLoginForm form(*backScrollView, 74, width, {"账号", "密码", "真实姓名", "证件类型", "证件号码"});
  for (size_t row = 0; row < 5; ++row) {
    const auto& field = form.field(row);
    field->setTextColor(ql::rgb(33, 33, 33));
    field->setAdjustsFontSizeToFitWidth(true);
    field->setMinimumFontSize(13);
  }
  accountTextField = form.field(0);
  accountTextField->setPlaceholder("请输入邮箱");
  accountTextField->setKeyboardType(hostkit::KeyboardType::EmailAddress);
  passWordTextField = form.field(1);
  // Only the width changes, to leave room in the row for the switch.
  passWordTextField->setFrame(
      {passWordTextField->frame().x, passWordTextField->frame().y, 160, passWordTextField->frame().height});
  passWordTextField->setAutoresizingMask(hostkit::kAutoresizeNone);  // the switch keeps to the right edge
  passWordTextField->setPlaceholder("6-18位数字或字母");
  passWordTextField->setKeyboardType(hostkit::KeyboardType::ASCIICapable);
  switchButton = form.addPasswordSwitch(1, [this] { clickSwitch(); });
  tureNameTextField = form.field(2);
  tureNameTextField->setPlaceholder("请输入您真实姓名");
  zhengJianTextField = form.field(3);
  zhengJianTextField->setText("身份证");
  // Typing is turned off so that the type changes only through the picker, which updates
  // zhengJianTextTag along with the text.
  zhengJianTextField->setUserInteractionEnabled(false);
  zhengjianTypeButton = form.addPullDown(3, [this] { selectzhengjianType(); });
  zhengJianNumTextField = form.field(4);
  zhengJianNumTextField->setPlaceholder("请输入证件号码");
  zhengJianNumTextField->setKeyboardType(hostkit::KeyboardType::EmailAddress);
  // Applies the switch's starting state to the password field, so it has to follow the creation of
  // both.
  clickSwitch();

  ql::limitLength(*accountTextField, 50);
  ql::limitLength(*passWordTextField, 18);
  ql::limitLength(*tureNameTextField, 8);
  ql::limitLength(*zhengJianNumTextField, 18);
  keyboardAvoider = QLKeyboardAvoider::make(view(), backScrollView);
  // The callback rewrites the field itself in lower case, so clickRegister can send the field's
  // text as it stands.
  keyboardAvoider->watch(accountTextField,
                         [this] { accountTextField->setText(ql::lowercase(accountTextField->text())); });
  // Loops over pointers to the members, so no shared_ptr is copied. The account field is already
  // watched above, and the document type takes no typing.
  for (auto* field : {&passWordTextField, &tureNameTextField, &zhengJianNumTextField}) keyboardAvoider->watch(*field);
  // Return leads from account to password to true name, where it closes the keyboard. In the
  // document number it submits the form.
  accountTextField->setShouldReturn([this](hostkit::TextField&) { return passWordTextField->becomeFirstResponder(); });
  passWordTextField->setShouldReturn([this](hostkit::TextField&) { return tureNameTextField->becomeFirstResponder(); });
  tureNameTextField->setShouldReturn([this](hostkit::TextField&) {
    hiddenKeyBoard();
    return true;
  });
  zhengJianNumTextField->setShouldReturn([this](hostkit::TextField&) {
    clickRegister();
    return true;
  });

  // The base for everything below the rows; the links and the content height are offsets from it.
  const double buttonTop = QLUtility::isiPhoneDevice() && isLandspace() ? 356 : 366;
  registerButton = ql::getOrangeBackButton({0, buttonTop, width, 40}, "注册");
  registerButton->addTarget([this](hostkit::Button&) { clickRegister(); });
  backScrollView->addSubview(registerButton);
  // Without the links the content ends 60 below the button's top: 366 gives 426.
  double contentBottom = buttonTop + 60;
  if (QLPlatformSettings::shared().isShowQL) {
    auto link = [&](double top, const char* type) {
      auto button = std::make_shared<hostkit::Button>(hostkit::Rect{0, top, width, 30});
      button->setTitleColor(ql::rgb(153, 153, 153), hostkit::ControlState::Normal);
      // The handler outlives this function, so it captures its own copy of the string and none of
      // the locals that the outer lambda sees by reference.
      const std::string agreement = type;
      button->addTarget([this, agreement](hostkit::Button&) { showAgreementAction(agreement); });
      backScrollView->addSubview(button);
      return button;
    };
    agreementButton = link(buttonTop + 55, "server_agreement");
    // With buttonTop at 366 this link starts at 461 and ends at 491, which fits in the content
    // height of 536 set below.
    agreementButton2 = link(buttonTop + 55 + 30 + 10, "privacy_agreement");
    contentBottom = buttonTop + 170;
  }
  backScrollView->setContentSize({width, contentBottom});
}

void QLRegisterViewController::resetViews() {
  // The links exist only if isShowQL was set when the views were built, hence the null tests.
  // Their titles are set here and not in setViews.
  if (agreementButton) agreementButton->setTitle("注册即代表同意沃岚游戏服务协议");
  if (agreementButton2) agreementButton2->setTitle("《用户隐私和保护协议》");
}

void QLRegisterViewController::viewDidAppear(bool animated) {
  QLBaseViewController::viewDidAppear(animated);
  accountTextField->becomeFirstResponder();
}

// Switch on shows the password as typed, switch off masks it.
void QLRegisterViewController::clickSwitch() { passWordTextField->setSecure(!switchButton->isOn()); }

void QLRegisterViewController::hiddenKeyBoard() {
  for (auto* field : {&passWordTextField, &accountTextField, &tureNameTextField, &zhengJianNumTextField})
    (*field)->resignFirstResponder();
}

bool QLRegisterViewController::checkInput() {
  const std::string account = accountTextField->text();
  const std::string name = tureNameTextField->text();
  const std::string number = zhengJianNumTextField->text();
  // Without the identity requirement an empty name or number passes.
  const bool required = QLPlatformSettings::shared().isTrueRegister;
  // Stays null while nothing is refused. The tests run in the order of the rows and stop at the
  // first failure, so one message appears at a time. With isTrueRegister off, an empty name
  // passes, but a name that was entered must still satisfy isChinese.
  const char* refusal = nullptr;
  if (account.empty()) {
    refusal = "请输入账号";
  } else if (!ql::isValidateEmail(account)) {
    refusal = "请输入正确的邮箱";
  } else if (!checkPassWordString(passWordTextField->text())) {
    return false;  // the rule has said why
  } else if ((required || !name.empty()) && !ql::isChinese(name)) {
    refusal = "请输入中文姓名";
  } else if ((required || !number.empty()) && !ql::validateIdentityCard(number)) {
    refusal = "请输入有效的身份证号码";
  }
  if (refusal) ql::toast(std::string(refusal));
  return refusal == nullptr;
}

void QLRegisterViewController::clickRegister() {
  hiddenKeyBoard();
  if (!checkInput()) return;
  const QLPlatformSettings& settings = QLPlatformSettings::shared();
  // The server's document type counts from 1 and the picker's tag from 0, so the untouched
  // default, tag 0, is sent as "1".
  QLDict body = {{"username", accountTextField->text()},
                 {"password", passWordTextField->text()},
                 {"truename", tureNameTextField->text()},
                 {"idcard", zhengJianNumTextField->text()},
                 {"idtype", std::to_string(zhengJianTextTag + 1)}};
  // A pid of at least two UTF-16 units takes precedence over the trial account's own, and only
  // then is "is_old_quick" sent.
  if (ql::utf16Length(kestrumPID.value_or("")) >= 2) {
    body["quick_pid"] = *kestrumPID;
    body["is_old_quick"] = "true";
  } else if (isTestPlay) {
    body["quick_pid"] = *QLUser::sharedPlatform().pid;
  }
  QLBase::sharedInstance().showHUDwithView(*view(), true);
  // The path depends on isAccountBind alone; a kestrumPID changes just the body.
  send(settings.httpsServerDomain + (settings.isAccountBind ? "vesk/do-regist" : "api/do-regist"), body,
       &QLRegisterViewController::registerFinish);
}

void QLRegisterViewController::registerFinish(QLHttpRequest& request) {
  if (!ql::replyArrived(*view(), request)) return;
  // A refusal has already been reported by acceptedRegistration, so the form simply stays open
  // with its contents for another try.
  if (auto accepted = ql::acceptedRegistration(request.result()))
    ql::signInRegistered(*accepted, accountTextField->text());
}

void QLRegisterViewController::selectzhengjianType() {
  hiddenKeyBoard();
  zhengjianSelector = QLZhenjianSelector::initWithFrame(selectionSheetFrame());
  // The sheet starts from the current choice, and its block copies text and tag back together.
  // Updating one without the other would send a type different from the one shown.
  zhengjianSelector->zhenjianType = zhengJianTextField->text();
  zhengjianSelector->zhengjianTag = zhengJianTextTag;
  // The sheet arrives as a parameter; capturing the zhengjianSelector pointer in its own block
  // would make the sheet own itself and never be freed.
  zhengjianSelector->selectionBlock = [this](QLZhenjianSelector& sheet) {
    zhengJianTextField->setText(sheet.zhenjianType);
    zhengJianTextTag = sheet.zhengjianTag;
  };
  zhengjianSelector->showInView(*topBarView);
}

void QLRegisterViewController::showAgreementAction(const std::string& agreementType) {
  auto agreement = std::make_shared<QLAgreementViewController>();
  agreement->agreementType = agreementType;
  navigationController()->pushViewController(agreement, true);
}

void QLRegisterViewController::clickBack() {
  if (isTestPlay) {
    // Posted before closePlatform is called; keep this order for observers of the notification.
    hostkit::NotificationCenter::defaultCenter().post("QLClose_window");
    QLSDKWindow::shared().closePlatform();
    return;
  }
  navigationController()->popViewController(true);
}
