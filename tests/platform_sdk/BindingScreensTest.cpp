// The two legacy-account binding screens end to end against the platform
// server: requests in order, toasts, alerts, screens, settings rows,
// keychain and notifications.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "hostkit/security/Keychain.h"
#include "hostkit/ui/alerts/Alert.h"
#include "hostkit/ui/input/UiDriver.h"
#include "platform_sdk/Controller/QLRegisteredBoundViewController.h"
#include "platform_sdk/Controller/QLVerifyPasswordViewController.h"
#include "platform_sdk/Controller/UserCenter/BindPhone/QLBindPhoneViewController.h"
#include "platform_sdk/Controller/UserCenter/Login/QLLoginViewController.h"
#include "platform_sdk/Utils/QLUtility.h"
#include "platform_sdk/quorlaPlatform.h"
#include "tests/platform_sdk/PlatformFixture.h"
#include "tests/support/platform_sdk/PlatformServer.h"

namespace {

// Runs the chain that moves an old game account to a platform account, from the saved settings to
// the closed window. The server's answer to the device check picks the screen: "304" asks for the
// platform password, "305" registers a new account. Each test opens a screen through that chain,
// submits its fields and compares requests, toasts, the screen shown and whether the old settings
// rows are left. Those rows are the way back into the chain, so much here is about the step at
// which they may go.
class BindingScreens : public PlatformTest {
 protected:
  // The legacy sign-in in the settings database and the platform account of
  // the same name; the chain opens the screen for the device check's code.
  void openFor(const char* check, const char* bindType = "password", const char* mobile = "") {
    // A failed ASSERT leaves this helper but not the test that called it. That is why the tests
    // check the screen they get for null before using it.
    ASSERT_TRUE(server.started());
    // A keychain of its own per opening: no session left by an earlier case.
    hostkit::Keychain::shared().setStorePath(scratch.path("keychain-" + std::to_string(++openings) + ".plist"));
    // The account and the old sign-in share a name but not a password: "platpass" is for the
    // platform, "oldpass" for the game.
    server.seed({{"accounts", {{"old@example.com", {{"password", "platpass"}, {"mobile", mobile}}}}},
                 {"legacy", {{"old@example.com", {{"password", "oldpass"}, {"check", check}, {"bind_type", bindType}}}}}});
    // Written before the chain starts, as the chain takes the old name and password from these
    // rows.
    makeSettings({{"email", "old@example.com"}, {"password", "oldpass"}, {"version", "3"}});
    configure(true, 1);
    quorlaPlatform::sharedPlatform()->accountBindQLPlatform();
    ASSERT_TRUE(settle());
    // Opening the screen has made requests of its own. Clearing the log, the notifications and the
    // toasts lets the tests count from the first tap on the screen.
    server.control("clear_log");
    hostkit::NotificationCenter::defaultCenter().clearPosted();
    QLUtility::shownToasts().clear();
  }
  bool legacyLeft() const { return settingsRows().count("email") != 0; }
  std::string lastToast() const {
    const auto& toasts = QLUtility::shownToasts();
    // An empty string stands for no toast, so a blank toast would look the same here; a test that
    // cares must count the list itself.
    return toasts.empty() ? "" : toasts.back();
  }
  // Types into a field of the shown screen and taps its action button.
  void submit(QLBindingScreen& screen, const std::string& password) {
    screen.passwordTextField->setText(password);
    ASSERT_TRUE(hostkit::UiDriver::tap(*screen.bindButton));
    // Waits until the requests have run out, so a whole chain of them is over when the caller
    // looks.
    ASSERT_TRUE(settle());
  }

  testsupport::PlatformServer server;
  int openings = 0;
};

TEST_F(BindingScreens, VerifyPasswordBindsSignsInAndOpensPhoneBinding) {
  openFor("304");
  // The cast is the check that the right screen opened: it gives null for any other class.
  auto* screen = dynamic_cast<QLVerifyPasswordViewController*>(shownScreen());
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->accountLabel->text(), "沃岚账号  old@example.com");
  EXPECT_TRUE(screen->topBarView->leftButton().isHidden());
  // The password starts hidden; the switch shows it.
  EXPECT_FALSE(screen->switchButton->isOn());
  EXPECT_TRUE(screen->passwordTextField->isSecure());
  ASSERT_TRUE(hostkit::UiDriver::tap(*screen->switchButton));
  EXPECT_FALSE(screen->passwordTextField->isSecure());

  submit(*screen, "abc");
  EXPECT_EQ(lastToast(), "密码不能少于6位");
  // Too short a password is stopped on the screen, before a request is made.
  EXPECT_TRUE(server.paths().empty());

  submit(*screen, "platpass");
  // Each request waits on the one before: the password is checked, the old account bound to it,
  // and only then is the player signed in.
  EXPECT_EQ(server.paths(),
            (std::vector<std::string>{"vesk/check-quorla-pass", "vesk/bind-game-user", "vesk/vesk-login"}));
  auto requests = server.requests();
  EXPECT_EQ(requests[0]["listener"], "tls");
  EXPECT_EQ(lastToast(), "登录成功");
  auto logins = posted("QLLogin_success");
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0].userInfo.get("username"), "old@example.com");
  EXPECT_EQ(storedRecord().value("username_vortlane", ""), "old@example.com");
  EXPECT_FALSE(legacyLeft());
  auto* phone = dynamic_cast<QLBindPhoneViewController*>(shownScreen());
  ASSERT_NE(phone, nullptr);
  // The account was seeded without a mobile number, which is why phone binding follows the
  // sign-in.
  EXPECT_EQ(phone->bindType, 0);
  EXPECT_TRUE(phone->showFromLogin);
  // Leaving phone binding (it posts its success) closes the SDK window.
  hostkit::NotificationCenter::defaultCenter().post("QLPhone_bind_success");
  EXPECT_FALSE(sdkWindowShown());
}

TEST_F(BindingScreens, VerifyPasswordOutcomes) {
  struct Case {
    const char* name;
    const char* bindType;
    const char* mobile;
    std::vector<std::pair<std::string, nlohmann::json>> forced;
    const char* password;
    const char* screen;
    const char* toast;
    bool signedIn, legacyLeft, windowShown;
  } cases[] = {
      {"WrongPasswordGoesToRegisterAndBind", "password", "", {}, "wrongpass", "registeredBound", "沃岚密码错误", false,
       true, true},
      {"NoReplyToTheCheckKeepsTheScreen", "password", "", {{"vesk/check-quorla-pass", {{"drop", true}}}}, "platpass",
       "verifyPassword", "", false, true, true},
      {"NoReplyToTheBindingKeepsTheScreen", "password", "", {{"vesk/bind-game-user", {{"drop", true}}}}, "platpass",
       "verifyPassword", "", false, true, true},
      {"BindingRefusedOpensAnEmptyLogin", "password", "", {{"vesk/bind-game-user", {{"result", "16"}}}}, "platpass",
       "login", "", false, true, true},
      {"DeviceBindingOpensLoginWithTheName", "device", "", {}, "platpass", "login", "", false, false, true},
      {"PhoneBoundClosesTheWindow", "password", "13800000000", {}, "platpass", "", "登录成功", true, false, false},
      {"EmptySessionSavesNothing", "password", "", {{"vesk/vesk-login", {{"result", "0"}, {"data", {{"data", {}}}}}}},
       "platpass", "verifyPassword", "网络繁忙，请稍后再试", false, false, true},
      {"SignInRefusedShowsTheServerText", "password", "",
       {{"vesk/vesk-login", {{"result", "16"}, {"description", "账号被封"}}}}, "platpass", "verifyPassword", "账号被封",
       false, false, true},
  };
  // The old rows go once the binding has succeeded, not once the player is signed in. So a refused
  // or unanswered binding leaves them, while an empty session or a refused sign-in comes too late
  // to keep them. A session without data fails like a refusal, although its result is "0".
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.control("reset");
    // Starts the row on a fresh fixture inside one test. The server and the opening count are
    // members of the same object and live on, so the server is reset by hand; the last row is torn
    // down by the framework.
    TearDown();
    SetUp();
    openFor("304", c.bindType, c.mobile);
    auto* screen = dynamic_cast<QLVerifyPasswordViewController*>(shownScreen());
    ASSERT_NE(screen, nullptr);
    // Forced after the screen is open, so that the chain leading to it gets the server's ordinary
    // answers.
    for (const auto& [path, reply] : c.forced) server.force(path, reply);
    submit(*screen, c.password);
    EXPECT_STREQ(screenName(shownScreen()), c.screen);
    EXPECT_EQ(lastToast(), c.toast);
    // Exactly one notification on success and none otherwise: the game acts on it, so a failed row
    // must not post it.
    EXPECT_EQ(posted("QLLogin_success").size(), c.signedIn ? 1u : 0u);
    EXPECT_EQ(legacyLeft(), c.legacyLeft);
    EXPECT_EQ(sdkWindowShown(), c.windowShown);
    // The loading indicator never outlives the chain on a screen that stays.
    if (std::string(c.screen) == "verifyPassword") {
      EXPECT_TRUE(hostkit::UiDriver::findByClass("LoadingIndicator").empty());
    }
    if (auto* login = dynamic_cast<QLLoginViewController*>(shownScreen())) {
      // The name is passed on when the account is bound to the device, so the player need not type
      // it. After a refused binding the fields start empty.
      EXPECT_EQ(login->userName.value_or(""), std::string(c.bindType) == "device" ? "old@example.com" : "");
      EXPECT_FALSE(login->kestrumPID.has_value());
    }
    if (auto* bound = dynamic_cast<QLRegisteredBoundViewController*>(shownScreen())) {
      // "1" marks a screen reached from the password screen, "0" one opened by the chain itself;
      // back behaves differently for the two. The old name and password go along, as the
      // registration needs them.
      EXPECT_EQ(bound->flag, "1");
      EXPECT_EQ(bound->game_user, "old@example.com");
      EXPECT_EQ(bound->game_password, "oldpass");
    }
  }
}

TEST_F(BindingScreens, RegisterAndBindMovesTheLegacyAccountAndCloses) {
  openFor("305");
  auto* screen = dynamic_cast<QLRegisteredBoundViewController*>(shownScreen());
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->flag, "0");
  struct Check {
    const char* account;
    const char* password;
    const char* toast;
  } checks[] = {{"", "abcdef", "请输入账号"}, {"not-mail", "abcdef", "请输入正确的邮箱"}, {"a@b.com", "", "请输入密码"}};
  // The account is tested before the password, first for being empty and then for its form, and
  // each failure gives its own toast.
  for (const Check& c : checks) {
    screen->accountTextField->setText(c.account);
    submit(*screen, c.password);
    EXPECT_EQ(lastToast(), c.toast);
  }
  // None of the three refusals reached the server.
  EXPECT_TRUE(server.paths().empty());

  // Return on the account field moves to the password field.
  screen->accountTextField->becomeFirstResponder();
  // Return is pressed through the field itself, so its own handler has to move the focus.
  EXPECT_TRUE(screen->accountTextField->pressReturn());
  EXPECT_TRUE(screen->passwordTextField->isFirstResponder());
  screen->passwordTextField->resignFirstResponder();

  screen->accountTextField->setText("New@Example.COM");
  submit(*screen, "newpass1");
  // One request registers, binds and signs in; no separate binding or login follows as on the
  // password screen.
  ASSERT_EQ(server.paths(), std::vector<std::string>{"vesk/do-regist"});
  auto sent = server.requests()[0];
  EXPECT_EQ(sent["listener"], "tls");
  std::map<std::string, std::string> fields;
  // The parts are name and value pairs. A map lets the test look fields up without depending on
  // their order.
  for (const auto& part : sent["parts"]) fields[part[0]] = part[1];
  EXPECT_EQ(fields["username"], "new@example.com");
  EXPECT_EQ(fields["game_user"], "old@example.com");
  EXPECT_EQ(fields["game_pass"], "oldpass");
  EXPECT_EQ(fields["is_old_user"], "true");
  auto logins = posted("QLLogin_success");
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0].userInfo.get("username"), "new@example.com");
  EXPECT_FALSE(legacyLeft());
  EXPECT_FALSE(sdkWindowShown());
}

TEST_F(BindingScreens, RegisterAndBindReplies) {
  struct Case {
    const char* name;
    nlohmann::json forced;  // null for the server's own answer
    const char* toast;
    const char* screen;
    bool alert, legacyLeft;
  } cases[] = {
      {"NameTakenToasts", {{"result", "19"}, {"description", "用户名已存在"}}, "用户名已存在", "registeredBound", false,
       true},
      {"BlankDescriptionStaysSilent", {{"result", "21"}, {"description", ""}}, "", "registeredBound", false, true},
      {"InnerFailureToasts", {{"result", "0"}, {"data", {{"result", "5"}}}}, "网络繁忙，请稍后再试", "registeredBound",
       false, true},
      // The login screen shows the description as its tip.
      {"LegacyGoneOpensLoginWithTips", {{"result", "307"}, {"description", "旧账号已迁移"}}, "旧账号已迁移", "login", false,
       false},
      {"NoReplyAsksToRetry", {{"drop", true}}, "", "registeredBound", true, true},
  };
  // The old rows outlast the failures after which the player can try again. Result 307 removes
  // them, as the old account has already moved, and opens the login screen. No reply leaves the
  // choice to the player, through an alert.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.control("reset");
    TearDown();
    SetUp();
    openFor("305");
    auto* screen = dynamic_cast<QLRegisteredBoundViewController*>(shownScreen());
    ASSERT_NE(screen, nullptr);
    server.force("vesk/do-regist", c.forced);
    screen->accountTextField->setText("new@example.com");
    submit(*screen, "newpass1");
    EXPECT_EQ(lastToast(), c.toast);
    const std::vector<std::string>& toasts = QLUtility::shownToasts();
    // Counted in the list because lastToast gives "" both for no toast and for a blank one; a
    // blank description must lead to none.
    EXPECT_EQ(std::count(toasts.begin(), toasts.end(), ""), 0) << "no blank toast";
    EXPECT_STREQ(screenName(shownScreen()), c.screen);
    EXPECT_EQ(legacyLeft(), c.legacyLeft);
    auto alerts = hostkit::AlertView::shownAlerts();
    EXPECT_EQ(alerts.size(), c.alert ? 1u : 0u);
    if (auto* login = dynamic_cast<QLLoginViewController*>(shownScreen())) {
      // The tip is cleared when it is shown, so it cannot appear a second time.
      EXPECT_FALSE(login->tipsMessage) << "shown once the screen appeared";
    }
    // The rest is for the row without a reply, the one that raises an alert.
    if (!c.alert) continue;
    EXPECT_EQ(alerts[0]->tag(), 4000);
    // "重试" empties the fields; "确定" gives the legacy data up for a plain login.
    ASSERT_TRUE(hostkit::UiDriver::pressAlertButton("重试"));
    EXPECT_EQ(screen->accountTextField->text(), "");
    EXPECT_EQ(screen->passwordTextField->text(), "");
    screen->accountTextField->setText("new@example.com");
    // The drop is forced again, so the second attempt goes unanswered as well and brings the alert
    // back for its other button.
    server.force("vesk/do-regist", c.forced);
    submit(*screen, "newpass1");
    ASSERT_TRUE(hostkit::UiDriver::pressAlertButton("确定"));
    // The rows go although the server never answered: it is the player's choice that gives them
    // up, not a reply.
    EXPECT_FALSE(legacyLeft());
    EXPECT_STREQ(screenName(shownScreen()), "login");
  }
}

TEST_F(BindingScreens, BackFromRegisterAndBind) {
  openFor("304");
  auto* verify = dynamic_cast<QLVerifyPasswordViewController*>(shownScreen());
  ASSERT_NE(verify, nullptr);
  // Goes on from the password screen by its own button, so there is a screen beneath to go back
  // to.
  ASSERT_TRUE(hostkit::UiDriver::tap(*verify->registerButton));
  auto* bound = dynamic_cast<QLRegisteredBoundViewController*>(shownScreen());
  ASSERT_NE(bound, nullptr);
  // The back button names the screen it returns to.
  EXPECT_EQ(bound->topBarView->leftButton().title(), "验证密码");
  bound->clickBack();
  EXPECT_STREQ(screenName(shownScreen()), "verifyPassword");

  // Opened by the chain ("0"), back closes the whole window.
  server.control("reset");
  // The fixture is rebuilt for the second half, as the first leaves its window open and its
  // screens on the stack.
  TearDown();
  SetUp();
  openFor("305");
  auto* chain = dynamic_cast<QLRegisteredBoundViewController*>(shownScreen());
  ASSERT_NE(chain, nullptr);
  // Nothing lies beneath this screen, so the back button has no title to show.
  EXPECT_EQ(chain->topBarView->leftButton().title(), "");
  chain->clickBack();
  EXPECT_FALSE(sdkWindowShown());
}

}  // namespace
