// The chain's re-entry guard, the first-login choice and the legacy bind
// notification.
#include <gtest/gtest.h>

#include "hostkit/ui/alerts/Alert.h"
#include "hostkit/ui/input/UiDriver.h"
#include "platform_sdk/Controller/UserCenter/Login/QLLoginViewController.h"
#include "platform_sdk/Utils/QLUtility.h"
#include "platform_sdk/quorlaPlatform.h"
#include "tests/platform_sdk/PlatformFixture.h"
#include "tests/support/platform_sdk/PlatformServer.h"

namespace {

// Calls the platform facade's login entry point against a local server and checks what a player, a
// repeated call and an outside notification each set off. A test configures the mode and login
// type, clears the server's log and then acts, so the logged paths belong to the login call alone.
// Replies arrive only while settle runs, so what is read before it shows the chain still waiting.
// The facade is a process-wide singleton reached through one reference.
class LoginChainGuard : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    ASSERT_TRUE(server.started());
  }
  void legacySettings() { makeSettings({{"email", "old@example.com"}, {"password", "oldpass"}}); }
  testsupport::PlatformServer server;
  quorlaPlatform& platform = *quorlaPlatform::sharedPlatform();
};

TEST_F(LoginChainGuard, FirstLoginChoiceOffersTrialOrLogin) {
  configure(false, 1);
  server.control("clear_log");
  platform.accountBindQLPlatform();
  auto alert = hostkit::UiDriver::topAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->tag(), 3000);
  EXPECT_EQ(alert->title(), "欢迎新朋友");
  EXPECT_FALSE(alert->message());
  EXPECT_EQ(alert->buttons(), (std::vector<std::string>{"试玩", "注册登录"}));
  // The flag is already true while the alert waits for an answer, so the choice itself does not
  // hold the guard.
  EXPECT_TRUE(platform.onlyOnePlay);
  ASSERT_TRUE(hostkit::UiDriver::pressAlertButton("试玩"));
  ASSERT_TRUE(settle());
  EXPECT_EQ(server.paths(), std::vector<std::string>{"api/quick-regist"});
  EXPECT_EQ(posted("QLLogin_success").back().userInfo.get("isQuick"), "1");

  // Index 1 is the second button, passed straight to the handler because the alert was already
  // answered above.
  platform.alertViewClickedButtonAtIndex(3000, 1);
  EXPECT_NE(dynamic_cast<QLLoginViewController*>(shownScreen()), nullptr);
  // Index 0 under tag 3000 would register a trial. Under tag 7 it must send nothing, so the path
  // count stays at 1.
  platform.alertViewClickedButtonAtIndex(7, 0);
  ASSERT_TRUE(settle());
  EXPECT_EQ(server.paths().size(), 1u) << "other alerts are not the facade's";
}

TEST_F(LoginChainGuard, BindModeIgnoresASecondCallUntilTheDeviceCheckAnswers) {
  legacySettings();
  configure(true, 2);
  server.control("clear_log");
  server.force("vesk/vesk-quorla-check-device", {{"drop", true}});
  platform.accountBindQLPlatform();
  EXPECT_FALSE(platform.onlyOnePlay);
  // This call comes before settle, while the flag is still false, so the log must hold one device
  // check, not two.
  platform.accountBindQLPlatform();
  ASSERT_TRUE(settle());
  EXPECT_EQ(server.paths(), std::vector<std::string>{"vesk/vesk-quorla-check-device"});
  EXPECT_TRUE(platform.onlyOnePlay);
  // The rows stayed, so the next call checks again.
  platform.accountBindQLPlatform();
  ASSERT_TRUE(settle());
  EXPECT_EQ(server.paths().size(), 2u);
}

TEST_F(LoginChainGuard, BoundNotificationStartsOnePasswordBind) {
  legacySettings();
  server.seed({{"accounts", {{"neo", {{"password", "neopass"}, {"mobile", "13800000000"}}}}},
               {"legacy", {{"old@example.com", {{"password", "oldpass"}, {"check", "306"}}}}}});
  configure(true, 2);
  // Each round settles before the next, so the guard has reopened and the check really runs twice.
  // An observer added on each run would then bind twice for the single post below.
  for (int i = 0; i < 2; ++i) {
    platform.accountBindQLPlatform();
    ASSERT_TRUE(settle());
  }
  // Requests and notifications from the two rounds are dropped, so the counts below come from the
  // one post.
  server.control("clear_log");
  hostkit::NotificationCenter::defaultCenter().clearPosted();
  hostkit::NotificationCenter::defaultCenter().post("QLAccount_bound_success", "",
                                                    {{"username", "neo"}, {"password", "neopass"}});
  ASSERT_TRUE(settle());
  EXPECT_EQ(server.paths(), (std::vector<std::string>{"vesk/bind-game-user", "vesk/vesk-login"}))
      << "observed once however often the check ran";
  EXPECT_EQ(settingsRows().count("email"), 0u);
  auto logins = posted("QLLogin_success");
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0].userInfo.get("username"), "neo");
  ASSERT_FALSE(QLUtility::shownToasts().empty());
  EXPECT_EQ(QLUtility::shownToasts().front(), "登录成功");
  EXPECT_EQ(platform.loginWindow, nullptr) << "no SDK window was made";
  EXPECT_TRUE(platform.isShowWelcomeView) << "the close still shows the waiting banner";
  EXPECT_FALSE(platform.willPushWelcomeView);
}

}  // namespace
