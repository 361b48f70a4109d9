// The user-centre opener against the local platform server.
#include <gtest/gtest.h>

#include "platform_sdk/Controller/UserCenter/Login/QLLoginViewController.h"
#include "platform_sdk/Controller/UserCenter/QLUserCenterMainViewController.h"
#include "platform_sdk/Model/User/QLUser.h"
#include "platform_sdk/Model/User/QLUserInfoManager.h"
#include "platform_sdk/Model/UserCenterModel/QLUserCenterManager.h"
#include "platform_sdk/Utils/QLUtility.h"
#include "platform_sdk/quorlaPlatform.h"
#include "tests/platform_sdk/PlatformFixture.h"
#include "tests/support/platform_sdk/PlatformServer.h"

namespace {

// Drives the platform's user-centre opener against a local server and checks which requests went
// out and which screen came up. Each test starts from one seeded account, signs in with a good or
// a stale session, sometimes queues a forced reply, then calls pushToUserCenter. The call returns
// before its requests have finished, so settle() has to run before the server's path log, the
// toasts or the shown screen mean anything. Together the cases cover the direct opening, one
// renewal through the cookie token, the fall back to login, and refusals that open nothing.
class UserCenter : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    ASSERT_TRUE(server.started());
    server.seed(
        {{"accounts",
          {{"amy", {{"password", "pw"}, {"cookie_token", "ct-amy"}, {"session", "sid-amy"}, {"email", "amy@x.cn"}}}}}});
    configure(false, 0);
    // Comes after configure, so nothing logged while setting up can enter the exact path lists the
    // tests compare.
    server.control("clear_log");
    hostkit::NotificationCenter::defaultCenter().clearPosted();
  }
  // Signs amy in as a login of this launch would.
  void signIn(const char* session = "sid-amy", const char* cookieToken = "ct-amy") {
    QLDict record = {{"quorla_go", session}, {"uid", "1"}, {"pid", "p1"}};
    // With a null token the key is left out of the record altogether, which is how a login without
    // a cookie token is set up.
    if (cookieToken) record["login_cookie_token"] = cookieToken;
    quorlaPlatform::saveLoginDataAndNotificationWithDic(record, std::string("amy"));
    // Signing in may post notifications of its own. Dropping them here lets a test count just
    // those posted by a later renewal.
    hostkit::NotificationCenter::defaultCenter().clearPosted();
  }
  testsupport::PlatformServer server;
  quorlaPlatform& platform = *quorlaPlatform::sharedPlatform();
};

TEST_F(UserCenter, NotSignedInOpensLoginWithoutARequest) {
  // A remembered name alone is no sign-in: without a session the login screen opens at once, even
  // before settle().
  QLUser::sharedPlatform().username = "amy";
  platform.pushToUserCenter();
  EXPECT_NE(dynamic_cast<QLLoginViewController*>(shownScreen()), nullptr);
  ASSERT_TRUE(settle());
  EXPECT_TRUE(server.paths().empty());
}

TEST_F(UserCenter, SignedInFetchesTheDetailsThenOpens) {
  signIn();
  platform.pushToUserCenter();
  EXPECT_TRUE(platform.userCenterManager->isPushingUsercenter());
  platform.pushToUserCenter();  // ignored while the first waits
  ASSERT_TRUE(settle());
  EXPECT_EQ(server.paths(), std::vector<std::string>{"api/user-info"});
  EXPECT_NE(dynamic_cast<QLUserCenterMainViewController*>(shownScreen()), nullptr);
  EXPECT_EQ(QLUserInfoManager::sharedUserInfo().email(), "amy@x.cn");
  EXPECT_EQ(QLUserInfoManager::sharedUserInfo().userInfo()["emailbind"], 1);
  EXPECT_FALSE(platform.userCenterManager->isPushingUsercenter());
  EXPECT_TRUE(platform.userCenterManager->requestArray().empty());
}

TEST_F(UserCenter, ExpiredSessionIsRenewedOnce) {
  // The server knows sid-amy, so sid-stale is turned down. The cookie token ct-amy then buys a new
  // session and the details are asked for again, which gives the three paths below.
  signIn("sid-stale");
  platform.pushToUserCenter();
  ASSERT_TRUE(settle());
  EXPECT_EQ(server.paths(), (std::vector<std::string>{"api/user-info", "api/cookie-token-login", "api/user-info"}));
  EXPECT_EQ(posted("QLLogin_success").size(), 1u);
  EXPECT_NE(dynamic_cast<QLUserCenterMainViewController*>(shownScreen()), nullptr);
}

TEST_F(UserCenter, SecondExpiryOpensTheLoginRoute) {
  signIn("sid-stale");
  // One forced reply for the first request and one for the retry. With a single one the retry
  // would succeed on the renewed session, as in the test above.
  server.force("api/user-info", {{"result", "97"}});
  server.force("api/user-info", {{"result", "97"}});
  platform.pushToUserCenter();
  ASSERT_TRUE(settle());
  EXPECT_EQ(server.paths(), (std::vector<std::string>{"api/user-info", "api/cookie-token-login", "api/user-info"}));
  EXPECT_NE(dynamic_cast<QLLoginViewController*>(shownScreen()), nullptr);
  EXPECT_FALSE(platform.userCenterManager->isPushingUsercenter());
}

TEST_F(UserCenter, ExpiryWithoutCookieTokenOpensLogin) {
  signIn("sid-stale", nullptr);
  platform.pushToUserCenter();
  ASSERT_TRUE(settle());
  EXPECT_EQ(server.paths(), std::vector<std::string>{"api/user-info"});
  EXPECT_NE(dynamic_cast<QLLoginViewController*>(shownScreen()), nullptr);
}

TEST_F(UserCenter, RefusalsToastAndOpenNothing) {
  signIn("sid-stale");
  // Here the renewal itself is refused with a description. That is shown as a toast, and no login
  // screen follows.
  server.force("api/cookie-token-login", {{"result", "16"}, {"description", "请重新登录"}});
  platform.pushToUserCenter();
  ASSERT_TRUE(settle());
  EXPECT_EQ(QLUtility::shownToasts(), std::vector<std::string>{"请重新登录"});
  EXPECT_EQ(shownScreen(), nullptr);
  // A good session again, so the next refusal comes from the details request and not from a
  // renewal.
  signIn();
  server.force("api/user-info", {{"result", "5"}, {"description", "服务器维护"}});
  platform.pushToUserCenter();
  ASSERT_TRUE(settle());
  EXPECT_EQ(QLUtility::shownToasts().back(), "服务器维护");
  server.force("api/user-info", {{"drop", true}});
  platform.pushToUserCenter();
  ASSERT_TRUE(settle());
  EXPECT_EQ(shownScreen(), nullptr);
  EXPECT_FALSE(platform.userCenterManager->isPushingUsercenter());
}

TEST_F(UserCenter, DestroyingTheManagerCancelsItsRequests) {
  signIn();
  // The held reply keeps the request pending until the manager has gone out of scope.
  server.force("api/user-info", {{"hold", true}});
  int opened = 0;
  {
    // A manager of the test's own, since the shared one outlives the block. The counter is
    // declared outside, so a late callback would still have something valid to raise.
    QLUserCenterManager manager;
    manager.userCenterBlock = [&](const QLDict&) { ++opened; };
    manager.userCenter();
    ASSERT_EQ(manager.requestArray().size(), 1u);
  }
  ASSERT_TRUE(settle());
  EXPECT_EQ(opened, 0);
}

}  // namespace
