/*
 * Drives the account component from both ends: requests go in as JSON through doAction, and
 * platform events go in as posted notifications. The outcome is read from the shared platform,
 * user and push objects and from the texts the script recorder collected, in the exact form the
 * scripts receive. The component is registered after the base set-up, because that set-up resets
 * the bridge and would drop an earlier registration.
 */
#include "hostkit/foundation/NotificationCenter.h"
#include "hostkit/ui/alerts/Alert.h"
#include "hostkit/ui/containers/NavigationController.h"
#include "platform_sdk/Controller/UserCenter/Login/QLLoginViewController.h"
#include "platform_sdk/QLPushNotification.h"
#include "platform_sdk/quorlaPlatform.h"
#include "sdk_bridge/BaseTessary.h"
#include "sdk_bridge/TessaryUser.h"
#include "tests/sdk_bridge/BridgeFixture.h"

namespace {

class AccountTest : public BridgeTest {
 protected:
  void SetUp() override {
    BridgeTest::SetUp();
    BaseTessary::sharedBaseTessary()->registerComponent("TessaryComponentQUORLA");
  }
  std::string send(const std::string& request) { return BaseTessary::sharedBaseTessary()->doAction(request); }
  void post(const std::string& name, const hostkit::UserInfo& info = {}) {
    hostkit::NotificationCenter::defaultCenter().post(name, "", info);
  }
  // A callback without an event text gives an empty name, so the result still has one entry for
  // each callback, in order of arrival.
  std::vector<std::string> eventNames() const {
    std::vector<std::string> names;
    for (const auto& event : scripts.events()) names.push_back(bridgeText(event, "event"));
    return names;
  }
  // A complete login. The guest test posts a pid alone, which shows what the other members add: a
  // token in the event and the user's own name.
  const hostkit::UserInfo login{{"isQuick", "0"}, {"pid", "p1"}, {"account_token", "t1"}, {"username", "amy"}};
};

TEST_F(AccountTest, InitConfiguresTheFacadeEachTimeAndAnswersBeforeAsync) {
  EXPECT_EQ(TessaryUser::currentUser()->get_app_id(), "10110");
  EXPECT_EQ(send(R"({"action":"init","component":"account"})"), "ASYNC");
  ASSERT_EQ(scripts.callbacks.size(), 1u) << "the event arrives before the answer";
  EXPECT_EQ(scripts.callbacks[0], R"({"event":"INIT_SUCCESS","channel":"quorla","channel_id":"37","app_id":"10110"})");
  const quorlaPlatform& platform = *quorlaPlatform::sharedPlatform();
  EXPECT_EQ(platform.appId, "10110");
  EXPECT_FALSE(platform.isLandSpace);
  EXPECT_TRUE(platform.isShowQL);
  EXPECT_EQ(platform.logintype, 2u);
  EXPECT_FALSE(platform.isDebug);
  EXPECT_TRUE(platform.ipadRotate && platform.isShowService && platform.isAccountBind);
  EXPECT_TRUE(platform.onlyOnePlay);
  // The same action again, now in its shorthand form and without a component. It must raise a
  // second event, so init may not be made a run-once step.
  send(R"({"action":"PlatformToolUnifyInit"})");
  EXPECT_EQ(eventNames(), (std::vector<std::string>{"INIT_SUCCESS", "INIT_SUCCESS"}));
}

TEST_F(AccountTest, ActionsReachTheFacade) {
  send(R"({"action":"PlatformToolUnifyInit"})");
  // Bind mode: the chain starts and holds its guard until the server answers.
  EXPECT_EQ(send(R"({"action":"PlatformToolUnifyLogin"})"), "ASYNC");
  // Init left this flag true. False means the login chain holds the guard, and opening the user
  // centre below sets it to true again.
  EXPECT_FALSE(quorlaPlatform::sharedPlatform()->onlyOnePlay);
  // Nobody is signed in: the user centre opens the login screen at once.
  EXPECT_EQ(send(R"({"action":"PlatformToolUnifyOpenUserCenter"})"), "ASYNC");
  EXPECT_TRUE(quorlaPlatform::sharedPlatform()->onlyOnePlay);
  ASSERT_TRUE(quorlaPlatform::sharedPlatform()->loginWindow);
  // The cast gives null for any other kind of root controller, so the assertion must come before
  // the stack is used.
  auto* stack = dynamic_cast<hostkit::NavigationController*>(
      quorlaPlatform::sharedPlatform()->loginWindow->rootViewController());
  ASSERT_NE(stack, nullptr);
  EXPECT_NE(dynamic_cast<QLLoginViewController*>(stack->topViewController()), nullptr);
  EXPECT_EQ(send(R"({"action":"share","component":"account"})"), "NOT FOUND");
}

TEST_F(AccountTest, LoginSuccessSendsTheUserThenReportsPushOne) {
  post("QLLogin_success", login);
  ASSERT_EQ(scripts.callbacks.size(), 1u);
  EXPECT_EQ(scripts.callbacks[0], R"({"event":"LOGIN_SUCCESS","token":"t1","pid":"p1","name":"amy"})");
  EXPECT_EQ(TessaryUser::currentUser()->get_pid(), "p1");
  // No push registration yet: the event waits in the queue.
  const auto& sent = QLPushNotification::shareInstance().eventsArray();
  ASSERT_EQ(sent.size(), 1u);
  // Action 1 reports a login; the logout and account change tests expect 0 in the same member.
  EXPECT_EQ(sent[0]["action"], 1);
  EXPECT_EQ(sent[0]["pid"], "p1");

  // The window closed after a login: nothing; a phone binding: nothing.
  post("QLClose_window");
  post("QLPhone_bind_success", {{"newPhoneNumber", "123"}});
  EXPECT_EQ(scripts.callbacks.size(), 1u);
}

TEST_F(AccountTest, GuestLoginIsNamedAndClosingBeforeLoginCancels) {
  // Nobody has logged in during this test, so closing the window counts as a cancelled login.
  // After a login the same notification raises no event.
  post("QLClose_window");
  post("QLLogin_success", {{"pid", "p2"}});
  EXPECT_EQ(eventNames(), (std::vector<std::string>{"LOGIN_CANCEL", "LOGIN_SUCCESS"}));
  EXPECT_EQ(scripts.callbacks[1], R"({"event":"LOGIN_SUCCESS","pid":"p2","name":"试玩用户"})");
}

TEST_F(AccountTest, AccountChangeReportsPushZeroThenLogsOutAndEndsTheGame) {
  post("QLLogin_success", login);
  // The notification names a new user, p9, but that user is not logged in: the scripts get only a
  // logout, and the stored pid ends up empty.
  post("QLChange_account", {{"pid", "p9"}, {"account_token", "t9"}, {"username", "bob"}});
  EXPECT_EQ(eventNames(), (std::vector<std::string>{"LOGIN_SUCCESS", "LOGOUT_SUCCESS"}));
  const auto& sent = QLPushNotification::shareInstance().eventsArray();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1]["action"], 0);
  EXPECT_EQ(sent[1]["pid"], "p1") << "the previous user's pid";
  EXPECT_EQ(TessaryUser::currentUser()->get_pid(), "");
  ASSERT_EQ(hostkit::AlertView::shownAlerts().size(), 1u);
  // The game ends when the alert is dismissed, and the terminate hook records the exit code
  // instead of ending the test process.
  hostkit::AlertView::shownAlerts()[0]->dismiss(0);
  EXPECT_EQ(exits, std::vector<int>{0});
}

TEST_F(AccountTest, LogoutActionEndsInLogoutSuccessAtOnceWithoutPush) {
  post("QLLogin_success", login);
  send(R"({"action":"PlatformToolUnifyLogout"})");
  EXPECT_EQ(eventNames(), (std::vector<std::string>{"LOGIN_SUCCESS", "LOGOUT_SUCCESS"}));
  EXPECT_EQ(QLPushNotification::shareInstance().eventsArray().back()["action"], 0);
}

}  // namespace
