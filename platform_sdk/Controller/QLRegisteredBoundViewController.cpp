/*
 * Builds a form for an email and a password, checks both locally and sends them with the legacy
 * credentials that the opener put in game_user and game_password. The bind button and the return
 * key of the last field both end in registerAndBingAction, which fills dicUserInfo and hands over
 * to doRegist. doRegistFinish then branches on the reply's result code and reads dicUserInfo again
 * to name the account it saves. Openers set flag before the view loads, because the left button's
 * title is taken from it once.
 */
#include "platform_sdk/Controller/QLRegisteredBoundViewController.h"

#include <algorithm>

#include "hostkit/ui/alerts/Alert.h"
#include "platform_sdk/Controller/QLSDKWindow.h"
#include "platform_sdk/Controller/QLScreenReplies.h"
#include "platform_sdk/Controller/UserCenter/Login/QLLoginViewController.h"
#include "platform_sdk/Model/Platform/QLPlatformSession.h"
#include "platform_sdk/Model/Platform/QLPlatformSettings.h"
#include "platform_sdk/Utils/QLExtensions.h"
#include "platform_sdk/Utils/QLTextRules.h"
#include "platform_sdk/Utils/QLUtility.h"
#include "platform_sdk/Utils/QLValidators.h"

void QLRegisteredBoundViewController::viewDidLoad() {
  QLBindingScreen::viewDidLoad();
  // The fields and the alert keep their callbacks, so these hold the screen weakly; a strong
  // pointer in a field the screen owns would be a cycle that keeps both alive.
  std::weak_ptr<QLRegisteredBoundViewController> weak =
      std::static_pointer_cast<QLRegisteredBoundViewController>(shared_from_this());
  topBarView->setLeftButtonWithTitle(flag == "1" ? "验证密码" : "", [weak] {
    if (auto screen = weak.lock()) screen->clickBack();
  });
  topBarView->setTitleWithString("注册绑定");
  buildPanel(210, "需要注册绑定沃岚账号，成功后现有账号数据将迁移到沃岚账号。游戏数据不会受到影响，请放心操作。");

  accountTextField = addField(100, "账号", "请输入账号", accountTextLabel);
  accountTextField->setKeyboardType(hostkit::KeyboardType::EmailAddress);
  passwordTextField = addField(150, "密码", "请输入密码", passwordTextLabel);
  passwordTextField->setKeyboardType(hostkit::KeyboardType::ASCIICapable);
  addSwitch(150);
  // The order here is the return-key order that textFieldShouldReturn walks.
  editFieldArray = {accountTextField, passwordTextField};
  for (auto& field : editFieldArray) {
    field->setShouldReturn([weak](hostkit::TextField& typed) {
      auto screen = weak.lock();
      return screen ? screen->textFieldShouldReturn(typed) : true;
    });
  }
  addBindButton(290, "注册并绑定");
  bindButton->addTarget(weak.lock(), &QLRegisteredBoundViewController::registerAndBingAction);
  instructionLabel = std::make_shared<hostkit::Label>(hostkit::Rect{kMargin, 350, topBarView->frame().width - 20, 20});
  instructionLabel->setText("注册即代表您同意沃岚游戏软件许可及服务协议");
  instructionLabel->setTextColor(ql::colorWithHexString("999999"));
  instructionLabel->setFont(hostkit::Font{"STHeitiSC-Medium", 14});
  backScrollView->addSubview(instructionLabel);
}

// Finds the field by address, then focuses its successor or submits from the last one: return in
// the account field moves to the password field, and return there calls registerAndBingAction. A
// field outside editFieldArray is left alone.
bool QLRegisteredBoundViewController::textFieldShouldReturn(hostkit::TextField& field) {
  auto it = std::find_if(editFieldArray.begin(), editFieldArray.end(),
                         [&field](const auto& entry) { return entry.get() == &field; });
  if (it == editFieldArray.end()) return true;
  if (it + 1 != editFieldArray.end()) {
    (*(it + 1))->becomeFirstResponder();
  } else {
    registerAndBingAction();
  }
  return true;
}

void QLRegisteredBoundViewController::clickBack() {
  // Popping can release the stack's reference to this screen, and flag is still read afterwards,
  // so a local reference keeps the object alive until the end.
  auto keep = shared_from_this();
  if (auto* stack = navigationController()) stack->popViewController(true);
  if (flag != "1") QLSDKWindow::shared().closePlatform();
}

void QLRegisteredBoundViewController::registerAndBingAction() {
  const std::string account = ql::lowercase(accountTextField->text());
  if (account.empty()) {
    ql::toast("请输入账号");
    return;
  }
  if (!ql::isValidateEmail(account)) {
    ql::toast("请输入正确的邮箱");
    return;
  }
  // The checks end at the first failure, before the keyboard is hidden or the loading indicator
  // shown, so a rejected form stays ready for typing.
  if (!checkPassWordString(password())) return;
  hiddenKeyBoard();
  showLoading();
  dicUserInfo = {{"username", account},
                 {"password", password()},
                 {"game_user", game_user},
                 {"game_pass", game_password},
                 {"is_old_user", "true"}};
  doRegist();
}

void QLRegisteredBoundViewController::doRegist() {
  dropRequest();
  QLRequest = send(QLPlatformSettings::shared().httpsServerDomain + "vesk/do-regist", dicUserInfo,
                   &QLRegisteredBoundViewController::doRegistFinish);
}

void QLRegisteredBoundViewController::doRegistFinish(QLHttpRequest& request) {
  hideLoading();
  const QLDict& reply = request.result();
  const std::optional<std::string> result = QLUtility::safeString(reply, "result");
  QLPlatformSession& session = QLPlatformSession::shared();
  if (result == "0") {
    const QLDict data = QLUtility::safeObject(reply, "data").value_or(QLDict::object());
    // Success needs "0" at two levels: the outer result and the one inside data. A missing inner
    // result compares unequal to "0" and is treated as a failure too.
    if (QLUtility::safeString(data, "result") != "0") {
      ql::toastDescription(data, "网络繁忙，请稍后再试");
      return;
    }
    // Resetting the stack and closing the window can both drop references to this screen, hence
    // the local one.
    auto keep = shared_from_this();
    QLPlatformSession::shared().saveLoginDataAndNotificationWithDic(QLUtility::safeObject(data, "data"),
                                                                    QLUtility::safeString(dicUserInfo, "username"));
    session.deleteSetting_email_password_pid();
    if (auto* stack = navigationController()) stack->setViewControllers({stack->viewControllers().front()}, true);
    QLSDKWindow::shared().closePlatform();
  } else if (result == "307") {
    session.deleteSetting_email_password_pid();
    QLLoginViewController::showWithTips(QLUtility::safeString(reply, "description"));
  } else if (result == "21" || result == "19") {
    // These two codes just show the server's description; the form keeps what was typed.
    ql::toastDescription(reply);
  } else {
    // Reached by any other code and by a reply without a result, so a failed exchange also ends in
    // this alert.
    std::weak_ptr<QLRegisteredBoundViewController> weak =
        std::static_pointer_cast<QLRegisteredBoundViewController>(shared_from_this());
    auto alert = std::make_shared<hostkit::AlertView>(std::string("升级失败"), std::string("是否注册新账号进行游戏？"),
                                                      std::string("重试"));
    alert->addButton("确定");
    alert->setTag(kFailureAlertTag);
    alert->setDidDismiss([weak](hostkit::AlertView& shown, int index) {
      if (auto screen = weak.lock()) screen->alertViewClickedButtonAtIndex(shown.tag(), index);
    });
    alert->show();
  }
}

// Index 0 empties both fields and stays here for another try; index 1 gives up on binding and
// opens the login screen. Other tags are ignored.
void QLRegisteredBoundViewController::alertViewClickedButtonAtIndex(int tag, int buttonIndex) {
  if (tag != kFailureAlertTag) return;
  if (buttonIndex == 0) {
    accountTextField->setText("");
    passwordTextField->setText("");
  } else if (buttonIndex == 1) {
    QLPlatformSession::shared().deleteSetting_email_password_pid();
    QLLoginViewController::showWithTips(std::nullopt);
  }
}
