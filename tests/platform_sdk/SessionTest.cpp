// The session save, logout and the keychain record behind them.
#include <gtest/gtest.h>

#include "hostkit/security/Keychain.h"
#include "platform_sdk/Model/Keychain/QLKeyChain.h"
#include "platform_sdk/Model/User/QLUser.h"
#include "platform_sdk/Model/User/QLUserInfoManager.h"
#include "platform_sdk/quorlaPlatform.h"
#include "tests/platform_sdk/PlatformFixture.h"

namespace {

// Each test goes in through the platform calls and then checks up to four places: the user object,
// the stored keychain record, the posted notifications and the request header. They can differ on
// purpose, as logout clears some and keeps others.
class Session : public PlatformTest {
 protected:
  // The uid is a number on purpose, and the two tokens differ, so a test can tell which one was
  // stored under which key.
  const QLDict record = {{"quorla_go", "sid-1"},         {"uid", 42},         {"pid", "p-9"}, {"account_token", "at-1"},
                         {"login_cookie_token", "ct-1"}, {"mobile_bind", "1"}};
  // The newest "QLLogin_success" post counts; with none posted the result is an empty info, so a
  // comparison fails instead of reading past the end.
  hostkit::UserInfo lastLogin() const {
    auto logins = posted("QLLogin_success");
    return logins.empty() ? hostkit::UserInfo{} : logins.back().userInfo;
  }
};

TEST_F(Session, SaveStoresTheRecordAndPostsTheLoginInOrder) {
  quorlaPlatform::saveLoginDataAndNotificationWithDic(record, std::string("amy"));
  const QLUser& user = QLUser::sharedPlatform();
  EXPECT_EQ(user.sessionId, "sid-1");
  EXPECT_EQ(user.uid, "42") << "a number arrives as its text";
  EXPECT_EQ(user.accountToken, "at-1");
  EXPECT_EQ(storedRecord(), (QLDict{{"user_id_vortlane", "42"},
                                    {"pid_quick_vortlane", "p-9"},
                                    {"account_token_vortlane", "ct-1"},
                                    {"username_vortlane", "amy"}}))
      << "the record key account_token_vortlane holds the cookie token";
  // Entries are compared as an ordered list, because the order pid, account_token, username
  // decides what is cut off when a value is absent.
  EXPECT_EQ(lastLogin().entries(),
            (std::vector<std::pair<std::string, std::string>>{
                {"isQuick", "0"}, {"pid", "p-9"}, {"account_token", "at-1"}, {"username", "amy"}}));
  EXPECT_TRUE(quorlaPlatform::sharedPlatform()->isLogin);
  EXPECT_EQ(quorlaPlatform::createHTTPHeader().value("Cookie", ""), "quorla_go=sid-1");
}

// The entries are built in a fixed order and stop at the first value the record lacks. With uid
// and account_token but no pid, the result is just isQuick, although the token and the name are
// there. isQuick is "1" when either the uid or the username is absent, and "0" when both are
// present.
TEST_F(Session, UserInfoEndsAtTheFirstAbsentValue) {
  struct Case {
    QLDict record;
    std::optional<std::string> username;
    std::vector<std::string> keys;
    std::string isQuick;
  };
  const std::vector<Case> cases = {
      {{{"uid", "1"}, {"pid", "p"}, {"account_token", "t"}}, std::nullopt, {"isQuick", "pid", "account_token"}, "1"},
      {{{"pid", "p"}, {"account_token", "t"}},
       std::string("amy"),
       {"isQuick", "pid", "account_token", "username"},
       "1"},
      {{{"uid", "1"}, {"account_token", "t"}}, std::string("amy"), {"isQuick"}, "0"},
      {{{"uid", "1"}, {"pid", "p"}}, std::string("amy"), {"isQuick", "pid"}, "0"},
  };
  for (const Case& c : cases) {
    quorlaPlatform::saveLoginDataAndNotificationWithDic(c.record, c.username);
    std::vector<std::string> keys;
    // The info is kept in a local so that the entries stay alive while the loop runs over them.
    const hostkit::UserInfo info = lastLogin();
    for (const auto& entry : info.entries()) keys.push_back(entry.first);
    EXPECT_EQ(keys, c.keys) << c.record.dump();
    EXPECT_EQ(lastLogin().get("isQuick"), c.isQuick) << c.record.dump();
  }
}

// A login replaces the earlier one as a whole. The second record holds just a pid, so the user id,
// token, name and session id of the first must go, and with the session id the Cookie header. The
// third argument names the notification posted.
TEST_F(Session, SecondLoginRemovesKeysAbsentFromItsRecord) {
  quorlaPlatform::saveLoginDataAndNotificationWithDic(record, std::string("amy"));
  quorlaPlatform::saveLoginDataAndNotificationWithDic(QLDict{{"pid", "p-2"}}, std::nullopt,
                                                      std::string("QLChange_account"));
  EXPECT_EQ(storedRecord(), (QLDict{{"pid_quick_vortlane", "p-2"}}));
  EXPECT_FALSE(QLUser::sharedPlatform().sessionId);
  ASSERT_EQ(posted("QLChange_account").size(), 1u);
  EXPECT_FALSE(quorlaPlatform::createHTTPHeader().contains("Cookie"));
}

// The next launch still finds the user id, pid and name; what goes is the stored cookie token. The
// user info manager is emptied too, and isLogin turns false although the session id stays.
TEST_F(Session, LogoutDropsOnlyTheCookieTokenAndKeepsTheSession) {
  quorlaPlatform::saveLoginDataAndNotificationWithDic(record, std::string("amy"));
  QLUserInfoManager::sharedUserInfo().updateUserInfo(QLDict{{"email", "a@b.cn"}});
  quorlaPlatform::sharedPlatform()->logout();
  EXPECT_EQ(storedRecord(),
            (QLDict{{"user_id_vortlane", "42"}, {"pid_quick_vortlane", "p-9"}, {"username_vortlane", "amy"}}));
  EXPECT_FALSE(QLUser::sharedPlatform().cookieToken);
  EXPECT_EQ(QLUser::sharedPlatform().sessionId, "sid-1") << "logout keeps the session id";
  EXPECT_TRUE(QLUserInfoManager::sharedUserInfo().userInfo().empty());
  EXPECT_EQ(posted("QLLogout_success").size(), 1u);
  EXPECT_FALSE(quorlaPlatform::sharedPlatform()->isLogin);
}

// No username is given here, and that is what differs from the logout above: the cookie token "c"
// stays in the record. The notification is still posted, so listeners hear of both kinds of
// logout.
TEST_F(Session, LogoutOfDeviceAccountChangesNothingStored) {
  quorlaPlatform::saveLoginDataAndNotificationWithDic(QLDict{{"uid", "5"}, {"pid", "p-5"}, {"login_cookie_token", "c"}},
                                                      std::nullopt);
  const QLDict before = storedRecord();
  quorlaPlatform::sharedPlatform()->logout();
  EXPECT_EQ(storedRecord(), before);
  EXPECT_EQ(posted("QLLogout_success").size(), 1u);
}

// Clearing leaves an empty object as the record and then posts a login with no pid to report, so
// its entries end after isQuick. isLogin stays true, unlike after logout.
TEST_F(Session, ClearCacheEmptiesTheRecordAndPostsAQuickLogin) {
  quorlaPlatform::saveLoginDataAndNotificationWithDic(record, std::string("amy"));
  quorlaPlatform::sharedPlatform()->clearCache();
  EXPECT_EQ(storedRecord(), QLDict::object());
  EXPECT_EQ(lastLogin().entries(), (std::vector<std::pair<std::string, std::string>>{{"isQuick", "1"}}));
  EXPECT_TRUE(quorlaPlatform::sharedPlatform()->isLogin);
}

TEST_F(Session, RecordLoadsNumbersAsTextAndSkipsEmptyValues) {
  QLKeyChain::saveDataKeyChain(R"({"user_id_vortlane":77,"username_vortlane":"","pid_quick_vortlane":null})",
                               kBundleId);
  QLUser& user = QLUser::sharedPlatform();
  // The reset has to follow the save: it makes the shared user load again from the record just
  // written.
  user.resetForTests();
  EXPECT_EQ(user.uid, "77");
  EXPECT_EQ(user.username, "") << "an empty value loads as an empty field";
  // A JSON null loads as an absent field, while an empty string loads as a present but empty one.
  EXPECT_FALSE(user.pid);
  EXPECT_EQ(user.userLoginDic(), (QLDict{{"user_id_vortlane", "77"}})) << "and is not copied back";
}

// Three ways to be unusable: text that is not JSON, and valid JSON that is an array or a string
// where an object is needed. Each must leave the user empty and not throw.
TEST_F(Session, UnreadableRecordsLoadAsAFirstLaunch) {
  for (const char* text : {"not json", "[1,2]", "\"text\""}) {
    QLKeyChain::saveDataKeyChain(text, kBundleId);
    QLUser::sharedPlatform().resetForTests();
    EXPECT_FALSE(QLUser::sharedPlatform().uid) << text;
    EXPECT_TRUE(QLUser::sharedPlatform().userLoginDic().empty()) << text;
  }
}

TEST_F(Session, KeychainItemIsReplacedNotDoubled) {
  QLKeyChain::saveDataKeyChain("first", "k");
  QLKeyChain::saveDataKeyChain("second", "k");
  EXPECT_EQ(QLKeyChain::getDataWithKey("k"), "second");
  QLKeyChain::deleteDataWithKey("k");
  // If the second save had added an item beside the first, one could still be found after the
  // delete.
  EXPECT_FALSE(QLKeyChain::getDataWithKey("k"));
}

TEST_F(Session, UserInfoManagerUpdates) {
  QLUserInfoManager& info = QLUserInfoManager::sharedUserInfo();
  info.updateUserInfo(QLDict{{"email", "a@b.cn"}, {"emailbind", 1}, {"mobile", "138"}});
  EXPECT_EQ(info.email(), "a@b.cn");
  EXPECT_TRUE(info.isEmailBind());
  // A known key with no value removes the entry, so three entries become two.
  info.updateInfoWithKey(std::string("mobile"), std::nullopt);
  EXPECT_FALSE(info.mobileNumber());
  // A value without a key is ignored, so the count stays at two.
  info.updateInfoWithKey(std::nullopt, QLDict("x"));
  EXPECT_EQ(info.userInfo().size(), 2u);
  // An absent dictionary clears everything; it does not mean "no change".
  info.updateUserInfo(std::nullopt);
  EXPECT_TRUE(info.userInfo().empty());
}

}  // namespace
