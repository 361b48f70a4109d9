// The login screen's views, appearance, logo, keyboard and links.
#include "platform_sdk/Controller/UserCenter/Login/QLLoginViewController.h"

#include <algorithm>
#include <vector>

#include "platform_sdk/Controller/PasswordViewController/QLForgotPasswordViewController.h"
#include "platform_sdk/Controller/QLSDKWindow.h"
#include "platform_sdk/Controller/QLScreenReplies.h"
#include "platform_sdk/Controller/ServiceSupport/RetrieveAccount/QLRetrieveAccountViewController.h"
#include "platform_sdk/Controller/UserCenter/Login/QLLoginForm.h"
#include "platform_sdk/Controller/UserCenter/Login/QLRegisterViewController.h"
#include "platform_sdk/Controller/UserCenter/QLGameLogo.h"
#include "platform_sdk/Model/Platform/QLPlatformSession.h"
#include "platform_sdk/Model/Platform/QLPlatformSettings.h"
#include "platform_sdk/Model/User/QLUser.h"
#include "platform_sdk/Utils/QLExtensions.h"
#include "platform_sdk/Utils/QLTextRules.h"
#include "platform_sdk/Utils/QLUtility.h"


void QLLoginViewController::viewDidLoad() {
  QLBaseViewController::viewDidLoad();
  const QLUser& user = QLUser::sharedPlatform();
  // A user with a pid but no username counts as test play.
  isTestPlay = isFilled(user.pid) && !isFilled(user.username);
  topBarView->setTitleWithString(QLPlatformSettings::shared().isShowQL ? "登录沃岚账号" : "登录账号");
  topBarView->setLeftButtonWithTitle("游戏", [this] { backAction(); });
  setBackScrollView();
  endEditWithTarget([this] { hiddenKeyBoard(); });
  setViews();
  // Registered after setViews because the handler draws into logoImageView, which must exist by
  // then.
  observe("QLGet_logo", [this](const hostkit::Notification&) { setLogoImage(); });
}

// Lays the screen out from top to bottom, each part placed from the one before. With a logo band
// of height 60 and margin 20, the logo starts at 64 and the form at 44 + 60 + 40 = 144, which
// leaves one margin above and one below the logo.
void QLLoginViewController::setViews() {
  const double width = topBarView->bounds().width;
  const ql::LogoBand band = ql::logoBand();
  logoImageView = std::make_shared<hostkit::ImageView>(hostkit::Rect{0, 44 + band.margin, 0, band.height});
  backScrollView->addSubview(logoImageView);
  setLogoImage();

  QLLoginForm form(*backScrollView, 44 + band.height + 2 * band.margin, width, {"账号", "密码"});
  accountTextField = form.field(0);
  accountTextField->setPlaceholder("请输入邮箱");
  accountTextField->setKeyboardType(hostkit::KeyboardType::EmailAddress);
  accountTextField->setTextColor(ql::rgb(33, 33, 33));
  accountTextField->setAdjustsFontSizeToFitWidth(true);
  accountTextField->setMinimumFontSize(13);
  // A name shorter than two units is treated as none. viewWillAppear may replace this text with
  // the stored user's name or the first one in the list.
  if (ql::utf16Length(userName.value_or("")) >= 2) accountTextField->setText(*userName);
  accountListButton = form.addPullDown(0, [this] { selectAccounts(); });
  passWordTextField = form.field(1);
  passWordTextField->setPlaceholder("6-18位数字或字母");
  passWordTextField->setKeyboardType(hostkit::KeyboardType::ASCIICapable);
  switchButton = form.addPasswordSwitch(1, [this] { switchAction(); });
  // The new switch has not fired yet, so the hidden state is applied here; both the field and the
  // switch must already be assigned.
  switchAction();
  // Outside bind mode the account is an address: at most 50 units, and
  // the password at most 18. Bind mode takes any legacy name.
  keyboardAvoider = QLKeyboardAvoider::make(view(), backScrollView);
  for (auto [field, max] : {std::pair{accountTextField, size_t(50)}, std::pair{passWordTextField, size_t(18)}}) {
    // The limit is tested on the text as it would be after the edit, so a full field still accepts
    // a replacement: in an 18-unit password, pasting 3 units over 3 selected ones passes and
    // pasting 4 makes 19 and is refused. The raw pointer is captured because the field holds this
    // callback, and a shared one would keep the field alive through itself. The bind setting is
    // read at each edit, not fixed here.
    field->setShouldChange([field = field.get(), max = max](size_t location, size_t length, const std::string& text) {
      return QLPlatformSettings::shared().isAccountBind ||
             ql::utf16Length(ql::textAfterEdit(field->text(), location, length, text)) <= max;
    });
    keyboardAvoider->watch(field);
  }
  // Return moves from the account to the password, and from there signs in.
  accountTextField->setShouldReturn([this](hostkit::TextField&) { return passWordTextField->becomeFirstResponder(); });
  passWordTextField->setShouldReturn([this](hostkit::TextField&) {
    loginAction();
    return true;
  });

  // Landscape phones have less height, so the gap shrinks. With the form ending at 235 in
  // portrait, the button is at 265 and the links at 265 + 40 + 15 = 320.
  const double buttonTop = form.bottom() + (isLandspacePhone() ? 20 : 30);
  loginButton = ql::getOrangeBackButton({0, buttonTop, width, 40}, "登录");
  loginButton->addTarget([this](hostkit::Button&) { loginAction(); });
  backScrollView->addSubview(loginButton);
  setLinks(buttonTop + 40 + 15, width);
  setVersionLabel(ql::bottom(*actionView) + 30, width);
}

void QLLoginViewController::setLinks(double top, double width) {
  actionView = std::make_shared<hostkit::View>(hostkit::Rect{0, top, width, 28});
  actionView->setAutoresizingMask(hostkit::kFlexibleWidth);
  // The callback is copied into the button, since it has to outlive this local helper.
  auto link = [this](const std::string& title, hostkit::Rect frame, hostkit::Color colour, std::function<void()> action) {
    auto button = std::make_shared<hostkit::Button>(frame);
    button->setTitle(title);
    button->setTitleFont(hostkit::Font::system(14));
    button->setTitleColor(colour, hostkit::ControlState::Normal);
    button->addTarget([action](hostkit::Button&) { action(); });
    actionView->addSubview(button);
  };
  link("注册", {width - 60, 0, 60, 28}, ql::rgb(144, 144, 144), [this] { registerAction(); });
  const hostkit::Color grey = ql::rgb(153, 153, 153);
  // Left edge of the next link. The account link takes 70 and the slash 10, so the password link
  // sits at 80 when service is shown and at 0 when it is not.
  double x = 0;
  if (QLPlatformSettings::shared().isShowService) {
    link("找回账号", {x, 0, 70, 28}, grey, [this] { retrieveAccount(); });
    auto slash = std::make_shared<hostkit::Label>(hostkit::Rect{x + 70, 0, 10, 28});
    slash->setText("/");
    slash->setFont(hostkit::Font::system(17));
    slash->setTextColor(grey);
    actionView->addSubview(slash);
    x += 80;
  }
  link("忘记密码", {x, 0, 70, 28}, grey, [this] { forgetAction(); });
  backScrollView->addSubview(actionView);
}

void QLLoginViewController::setVersionLabel(double top, double width) {
  auto version = std::make_shared<hostkit::Label>(hostkit::Rect{0, 0, width, 12});
  version->setText("V" + QLPlatformSettings::shared().getQLPlatformSDKVersion());
  version->setFont(hostkit::Font{"HelveticaNeue", 10});
  version->setTextColor(ql::rgb(204, 204, 204));
  version->setAlignment(hostkit::TextAlignment::Center);
  // The label rests near the panel's bottom unless the content reaches further. In a panel 600
  // high that is 600 - 20 - 12 = 568; if the links push it to 620, it stays there and the content
  // grows to 652, which then scrolls.
  ql::setTop(*version, std::max(top, topBarView->bounds().height - 20 - ql::height(*version)));
  backScrollView->addSubview(version);
  backScrollView->setContentSize({width, ql::bottom(*version) + 20});
}

void QLLoginViewController::viewWillAppear(bool animated) {
  QLBaseViewController::viewWillAppear(animated);
  const QLUser& user = QLUser::sharedPlatform();
  const QLDict& list = QLPlatformSession::shared().userList;
  // The stored user comes first, then the first list entry. This runs on every appearance, so
  // coming back from another screen can overwrite a typed account; with neither source the field
  // keeps its text.
  if (isFilled(user.username)) {
    accountTextField->setText(*user.username);
  } else if (list.is_array() && !list.empty()) {
    accountTextField->setText(QLUtility::safeString(list[0], "username").value_or(""));
  }
  // Evaluated on each appearance because the user list may have changed in between.
  accountListButton->setHidden(!hasUserList());
  // When pushed this way, the screen offers no links to other account screens, and backAction pops
  // it instead of closing the window.
  if (isPushFromSDK) {
    topBarView->hideRightButton();
    actionView->setHidden(true);
  }
}

void QLLoginViewController::viewDidAppear(bool animated) {
  QLBaseViewController::viewDidAppear(animated);
  if (ql::utf16Length(tipsMessage.value_or("")) >= 2) ql::toast(tipsMessage);
  // Cleared after the first appearance so the tip does not show again when the user returns from a
  // pushed screen.
  tipsMessage.reset();
}

// True when at least one entry has no "deleted" text. Only the presence of that text counts, not
// what it says; an empty list, or a value that is not an array, gives false.
bool QLLoginViewController::hasUserList() const {
  const QLDict& list = QLPlatformSession::shared().userList;
  return list.is_array() && std::any_of(list.begin(), list.end(), [](const QLDict& entry) {
           return !QLUtility::safeString(entry, "deleted");
         });
}

void QLLoginViewController::hiddenKeyBoard() {
  accountTextField->resignFirstResponder();
  passWordTextField->resignFirstResponder();
}

// Switch on shows the password, off hides it.
void QLLoginViewController::switchAction() { passWordTextField->setSecure(!switchButton->isOn()); }

void QLLoginViewController::setLogoImage() {
  logoImageView->setImage("");
  // While the logo is still being fetched nothing is drawn; the "QLGet_logo" observer calls this
  // again.
  if (QLPlatformSettings::shared().isGettingLogo) return;
  ql::showGameLogo(*logoImageView, topBarView->bounds().width);
}

void QLLoginViewController::selectAccounts() {
  hiddenKeyBoard();
  accountSelector = QLAccountSelector::initWithFrame(selectionSheetFrame());
  accountSelector->selectedAccount = accountTextField->text();
  // The screen holds the selector and the selector holds these blocks, so a strong pointer would
  // tie them in a cycle. A block that runs after the screen is gone does nothing.
  std::weak_ptr<QLLoginViewController> weak = std::static_pointer_cast<QLLoginViewController>(shared_from_this());
  accountSelector->selectionBlock = [weak](QLAccountSelector& sheet) {
    if (auto screen = weak.lock()) screen->accountTextField->setText(sheet.selectedAccount);
  };
  accountSelector->deleteBlock = [weak](const std::string& name) {
    if (auto screen = weak.lock()) screen->deleteAccount(name);
  };
  accountSelector->showInView(*topBarView);
}

void QLLoginViewController::push(std::shared_ptr<hostkit::ViewController> screen) {
  // Without a navigation stack the new screen is simply dropped.
  if (auto* stack = navigationController()) stack->pushViewController(std::move(screen), true);
}

void QLLoginViewController::registerAction() {
  hiddenKeyBoard();
  auto next = std::make_shared<QLRegisterViewController>();
  next->kestrumPID = kestrumPID;
  push(next);
}

void QLLoginViewController::forgetAction() { push(std::make_shared<QLForgotPasswordViewController>()); }

void QLLoginViewController::retrieveAccount() { push(std::make_shared<QLRetrieveAccountViewController>()); }

void QLLoginViewController::backAction() {
  hiddenKeyBoard();
  if (isPushFromSDK) {
    // A pushed login screen only goes back one step; the window and whatever lies beneath it stay
    // open.
    if (auto* stack = navigationController()) stack->popViewController(true);
    return;
  }
  // Posted first, so observers hear of the closing before closePlatform is called.
  hostkit::NotificationCenter::defaultCenter().post("QLClose_window");
  QLSDKWindow::shared().closePlatform();
}

void QLLoginViewController::showWithTips(const std::optional<std::string>& tips) {
  QLPlatformSession::shared().onlyOnePlay = true;
  auto screen = std::make_shared<QLLoginViewController>();
  // Must be set before the push, as viewDidAppear is what shows the tip and clears it.
  screen->tipsMessage = tips;
  QLSDKWindow::shared().pushToController(screen);
}
