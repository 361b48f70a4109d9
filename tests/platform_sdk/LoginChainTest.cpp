// The login decision chain end to end against the local platform server: one
// table whose rows set the mode, the login type, what the keychain and the
// settings database hold and the server's forced replies.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "hostkit/security/Keychain.h"
#include "hostkit/security/SecretSettings.h"
#include "platform_sdk/Controller/UserCenter/Login/QLLoginViewController.h"
#include "platform_sdk/Model/Keychain/QLKeyChain.h"
#include "platform_sdk/Model/User/QLUser.h"
#include "platform_sdk/Utils/QLUtility.h"
#include "platform_sdk/quorlaPlatform.h"
#include "tests/platform_sdk/PlatformFixture.h"
#include "tests/support/platform_sdk/PlatformServer.h"

namespace {

// Runs the login decision once for each table row and compares everything it leaves behind:
// requests, login notification, screen, banner, toasts, stored session and legacy settings. A row
// first becomes server accounts, a keychain record and settings rows; then the mode is configured,
// the log cleared and the replies forced. Only after that does the test call accountBindQLPlatform
// and settle. The Sent constants hold the same names, passwords and tokens that the test body
// seeds, so a change to one side needs the same change to the other.
enum class Stored { Nothing, NameAndToken, NameOnly, PidOnly, RememberedList };
// EmailAndKeychainPassword writes no password row, the password going to the keychain instead.
// EmailAlone has a password in neither place, which is why its row expects the plain quick
// registration even in bind mode.
enum class Settings { Absent, EmailAndPassword, EmailAndKeychainPassword, PidOnly, EmailAlone };

// A request the chain sent: its path, the listener (server base) it reached,
// and body fields it must carry.
struct Sent {
  std::string path;
  std::string listener;
  // Only the listed fields are compared, so a request may carry more without failing, and an empty
  // map checks just path and listener.
  std::map<std::string, std::string> fields;
};

const Sent kCookieLogin{"api/cookie-token-login", "plain", {{"username", "amy"}, {"login_cookie_token", "ct-amy"}}};
const Sent kPidLogin{"api/pid-login", "plain", {{"pid", "p-guest"}}};
const Sent kQuickRegist{"api/quick-regist", "plain", {}};
// Both values come from the settings rows, or for the keychain case from the email row and the
// keychain entry.
const Sent kDeviceCheck{
    "vesk/vesk-quorla-check-device", "tls", {{"game_user", "old@example.com"}, {"game_pass", "oldpass"}}};
// The old credentials travel twice, once as the new account's name and password and once as the
// game's own pair.
const Sent kLegacyRegist{"vesk/do-regist",
                         "tls",
                         {{"username", "old@example.com"},
                          {"game_user", "old@example.com"},
                          {"password", "oldpass"},
                          {"game_pass", "oldpass"},
                          {"is_old_user", "true"}}};
// Here password is the seeded device_bind_token, dbt-1, while game_pass stays the old password.
// Mixing the two up would fail this entry.
const Sent kDeviceBind{"vesk/bind-game-user",
                       "tls",
                       {{"username", "old@example.com"},
                        {"password", "dbt-1"},
                        {"game_user", "old@example.com"},
                        {"game_pass", "oldpass"},
                        {"is_device", "true"}}};
const Sent kLegacyLogin{"vesk/vesk-login", "tls", {}};
const Sent kLegacyPidLogin{"vesk/vesk-pid-login", "tls", {{"vesk_pid", "old-pid"}}};

struct ChainCase {
  const char* name;
  bool bind;
  unsigned loginType;
  Stored stored;
  Settings settings;
  const char* legacyCheck;  // the legacy account's device-check code ("" for no legacy account)
  std::vector<std::pair<std::string, nlohmann::json>> forced;
  std::vector<Sent> sent;          // the account requests of the login call, in order
  // An empty string and nullptr mean different things: "" expects one notification with an empty
  // username, as a quick account gives, while nullptr expects no notification.
  const char* username;            // of the login notification; nullptr for none posted
  const char* screen;              // the screen shown, "" for none
  bool banner;
  const char* toast;  // "" for none
  bool legacyRowsLeft;
  // The default lets a row leave the tip out. When set, it replaces toast as the expected last
  // toast, so such rows keep toast empty.
  const char* tip = "";  // the login screen's tip
};

// clang-format off
// Each row: name, bind mode, login type, keychain, settings database, legacy check, forced replies;
// then the expected account requests, login name, screen, banner, toast, legacy rows left and tip.
const std::vector<ChainCase> kCases = {
    {"QuickRegistrationOpensPhoneBinding", false, 2, Stored::Nothing, Settings::Absent, "", {},
     {kQuickRegist}, "", "bindPhone", false, "", false},
    {"LoginTypeZeroOpensLoginScreen", false, 0, Stored::Nothing, Settings::Absent, "", {},
     {}, nullptr, "login", false, "", false},
    {"CookieTokenLoginShowsBanner", false, 2, Stored::NameAndToken, Settings::Absent, "", {},
     {kCookieLogin}, "amy", "", true, "", false},
    {"NameWithoutTokenOpensLoginScreen", false, 2, Stored::NameOnly, Settings::Absent, "", {},
     {}, nullptr, "login", false, "", false},
    {"PidLoginForDeviceAccount", false, 2, Stored::PidOnly, Settings::Absent, "", {},
     {kPidLogin}, "", "bindPhone", false, "", false},
    {"RememberedListAloneOpensLoginScreen", false, 2, Stored::RememberedList, Settings::Absent, "", {},
     {}, nullptr, "login", false, "", false},
    {"RefusedCookieLoginOpensLoginAndToasts", false, 2, Stored::NameAndToken, Settings::Absent, "",
     {{"api/cookie-token-login", {{"result", "16"}, {"description", "登录已失效"}}}},
     {kCookieLogin}, nullptr, "login", false, "登录已失效", false},
    {"BlankDescriptionShowsNoToast", false, 2, Stored::NameAndToken, Settings::Absent, "",
     {{"api/cookie-token-login", {{"result", "16"}, {"description", ""}}}},
     {kCookieLogin}, nullptr, "login", false, "", false},
    {"NoReplyOpensLoginScreen", false, 2, Stored::NameAndToken, Settings::Absent, "",
     {{"api/cookie-token-login", {{"drop", true}}}},
     {kCookieLogin}, nullptr, "login", false, "", false},
    {"BindModeNamedDeletesLegacyRows", true, 2, Stored::NameAndToken, Settings::EmailAndPassword, "302", {},
     {kCookieLogin}, "amy", "", true, "", false},
    {"LegacyRegistration", true, 2, Stored::Nothing, Settings::EmailAndPassword, "302", {},
     {kDeviceCheck, kLegacyRegist}, "old@example.com", "", false, "", false},
    {"KeychainPasswordOnAnotherPlatformReachesVerifyScreen", true, 2, Stored::Nothing,
     Settings::EmailAndKeychainPassword, "304", {},
     {kDeviceCheck}, nullptr, "verifyPassword", false, "", true},
    {"RegisteredBoundScreen", true, 2, Stored::Nothing, Settings::EmailAndPassword, "305", {},
     {kDeviceCheck}, nullptr, "registeredBound", false, "", true},
    {"DeviceBindOpensLoginWithLegacyName", true, 2, Stored::Nothing, Settings::EmailAndPassword, "303:device", {},
     {kDeviceCheck, kDeviceBind}, nullptr, "login", false, "", false},
    {"PasswordBindWithoutAccountToasts", true, 2, Stored::Nothing, Settings::EmailAndPassword, "303:password", {},
     {kDeviceCheck, kDeviceBind, kLegacyLogin},
     nullptr, "", false, "用户名或密码错误", false},
    {"LegacyLoginBlankDescriptionSaysBusy", true, 2, Stored::Nothing, Settings::EmailAndPassword, "303:password",
     {{"vesk/vesk-login", {{"result", "16"}, {"description", ""}}}},
     {kDeviceCheck, kDeviceBind, kLegacyLogin},
     nullptr, "", false, "网络繁忙，请稍后再试", false},
    {"BindModeUnknownLoginTypeReopensTheGuard", true, 7, Stored::Nothing, Settings::Absent, "", {},
     {}, nullptr, "", false, "", false},
    {"WrongLegacyPasswordGives307", true, 2, Stored::Nothing, Settings::EmailAndPassword, "wrong", {},
     {kDeviceCheck}, nullptr, "login", false, "", false, "旧账号密码错误"},
    {"LegacyPidLoginKeepsPidRow", true, 2, Stored::Nothing, Settings::PidOnly, "", {},
     {kLegacyPidLogin}, "", "", true, "", true},
    {"UnknownLegacyPidTipsLoginScreen", true, 2, Stored::Nothing, Settings::PidOnly, "",
     {{"vesk/vesk-pid-login", {{"result", "311"}, {"description", "旧玩家不存在"}}}},
     {kLegacyPidLogin}, nullptr, "login", false, "", true, "旧玩家不存在"},
    {"EmailAloneFallsToPlainDecision", true, 2, Stored::Nothing, Settings::EmailAlone, "", {},
     {kQuickRegist}, "", "bindPhone", false, "", true},
    {"LegacyRegistrationNameTakenToastsAndKeepsRows", true, 2, Stored::Nothing, Settings::EmailAndPassword, "302",
     {{"vesk/do-regist", {{"result", "0"}, {"data", {{"result", "21"}, {"description", "用户名不合法"}}}}}},
     {kDeviceCheck, kLegacyRegist}, nullptr, "", false, "用户名不合法", true},
    {"UnansweredDeviceCheckKeepsRows", true, 2, Stored::Nothing, Settings::EmailAndPassword, "302",
     {{"vesk/vesk-quorla-check-device", {{"drop", true}}}},
     {kDeviceCheck}, nullptr, "", false, "", true},
    {"LegacyRegistrationRefusedFailsTheBind", true, 2, Stored::Nothing, Settings::EmailAndPassword, "302",
     {{"vesk/do-regist", {{"result", "16"}}}},
     {kDeviceCheck, kLegacyRegist}, nullptr, "login", false, "", false},
};
// clang-format on

class LoginChain : public PlatformTest, public ::testing::WithParamInterface<ChainCase> {};

// Builds the row's starting state, makes one login call and checks its results. The setup order
// matters: the log and posted notifications are cleared last, so that nothing from configuring
// counts as the chain's work.
TEST_P(LoginChain, DecidesAsTheRowSays) {
  const ChainCase& row = GetParam();
  testsupport::PlatformServer server;
  ASSERT_TRUE(server.started());
  server.seed(
      {{"accounts",
        {{"amy", {{"password", "amypass"}, {"cookie_token", "ct-amy"}, {"mobile", "13800000000"}}},
         // A trial player of this device: its pid sign-in is the device's (the fixture's vendor id).
         {"guest-1", {{"pid", "p-guest"}, {"device_only", true}, {"device", "VE000000-1111-2222-3333-444444444444"}}}}},
       {"legacy_pids", {{"old-pid", {{"account", "veteran"}, {"fields", {{"mobile", "13900000000"}}}}}}}});
  // The text packs a three-character code and an optional bind type after a colon: "303:device"
  // seeds check "303" and bind_type "device", while "302" has no fifth character and leaves
  // bind_type unset.
  std::string check = row.legacyCheck;
  if (!check.empty()) {
    nlohmann::json legacy = {{"password", "oldpass"}, {"check", check.substr(0, 3)}, {"device_bind_token", "dbt-1"}};
    // The settings rows still say oldpass, so a server password of "other" makes the legacy
    // sign-in a mismatch.
    if (check == "wrong") legacy["password"] = "other";
    if (check.size() > 4) legacy["bind_type"] = check.substr(4);
    server.seed({{"legacy", {{"old@example.com", legacy}}}});
  }

  // The record starts as an empty object and is stored for every row, so the Nothing and
  // RememberedList rows also run with a record that names no account.
  QLDict record = QLDict::object();
  if (row.stored == Stored::NameAndToken)
    record = {{"username_vortlane", "amy"}, {"account_token_vortlane", "ct-amy"}, {"user_id_vortlane", "7"}};
  if (row.stored == Stored::NameOnly) record = {{"username_vortlane", "amy"}};
  if (row.stored == Stored::PidOnly) record = {{"pid_quick_vortlane", "p-guest"}};
  // The remembered list sits under its own key, apart from the session record, so this row proves
  // that a remembered name alone does not sign anyone in.
  if (row.stored == Stored::RememberedList) QLKeyChain::saveDataKeyChain(R"([{"username":"bob"}])", "user_name_list");
  storeRecord(record);

  switch (row.settings) {
    case Settings::Absent: break;
    case Settings::EmailAndPassword:
      makeSettings({{"email", "old@example.com"}, {"password", "oldpass"}, {"version", "3"}});
      break;
    case Settings::EmailAndKeychainPassword:
      // Another account platform, whose settings service keeps the password in the keychain.
      hostkit::SecretSettings::setPlatform("other");
      makeSettings({{"email", "old@example.com"}, {"version", "3"}});
      // No password row exists here, yet kDeviceCheck expects game_pass "oldpass", so the row
      // passes only if the chain reads the password from this entry.
      hostkit::Keychain::shared().set(kBundleId, "password", "oldpass");
      break;
    case Settings::PidOnly: makeSettings({{"pid", "old-pid"}}); break;
    case Settings::EmailAlone: makeSettings({{"email", "old@example.com"}}); break;
  }

  configure(row.bind, row.loginType);
  server.control("clear_log");
  // Forced replies are keyed by path, so a row can fail one step, such as vesk/do-regist, while
  // the steps before it get the server's normal answer.
  for (const auto& [path, reply] : row.forced) server.force(path, reply);
  hostkit::NotificationCenter::defaultCenter().clearPosted();

  quorlaPlatform* platform = quorlaPlatform::sharedPlatform();
  platform->accountBindQLPlatform();
  ASSERT_TRUE(settle());

  const std::vector<nlohmann::json> requests = server.requests();
  // This must be an ASSERT, because the loop below indexes row.sent by request number and would
  // run past its end if extra requests had arrived.
  ASSERT_EQ(requests.size(), row.sent.size()) << nlohmann::json(server.paths()).dump();
  for (size_t i = 0; i < requests.size(); ++i) {
    const Sent& expected = row.sent[i];
    SCOPED_TRACE(expected.path);
    EXPECT_EQ(requests[i]["path"], expected.path);
    EXPECT_EQ(requests[i]["listener"], expected.listener);
    std::map<std::string, std::string> fields;
    for (const auto& part : requests[i]["parts"]) fields[part[0].get<std::string>()] = part[1].get<std::string>();
    // Looking up a field the request lacks yields an empty string, so a missing field fails
    // against any non-empty expected value.
    for (const auto& [name, value] : expected.fields) EXPECT_EQ(fields[name], value) << name;
  }
  std::vector<hostkit::Notification> logins = posted("QLLogin_success");
  if (row.username == nullptr) {
    EXPECT_TRUE(logins.empty());
  } else {
    ASSERT_EQ(logins.size(), 1u);
    const hostkit::UserInfo& info = logins[0].userInfo;
    EXPECT_EQ(info.get("username"), row.username);
    // An empty username marks a quick account: "" expects isQuick "1", and "amy" expects "0".
    EXPECT_EQ(info.get("isQuick"), std::string(row.username).empty() ? "1" : "0");
    EXPECT_FALSE(info.get("pid").empty());
    EXPECT_FALSE(info.get("account_token").empty());
    EXPECT_TRUE(platform->isLogin);
    // The session is persisted for the next launch's silent login.
    EXPECT_EQ(storedRecord().value("pid_quick_vortlane", ""), info.get("pid"));
  }
  EXPECT_STREQ(screenName(shownScreen()), row.screen);
  // The cast gives null for another screen or none, so the tip is checked just for rows that end
  // on the login screen. A null tipsMessage there means the tip has been used up, and the toast
  // check below finds its text.
  if (auto* login = dynamic_cast<QLLoginViewController*>(shownScreen())) {
    EXPECT_FALSE(login->tipsMessage) << "the tip is shown once the screen appears";
  }
  EXPECT_EQ(platform->isShowWelcomeView, row.banner);
  std::vector<std::string> toasts = QLUtility::shownToasts();
  // For the wrong-password row toast is "" and the tip is set, so the last toast must be the tip.
  // With neither set, both sides are empty.
  EXPECT_EQ(toasts.empty() ? "" : toasts.back(), *row.tip ? row.tip : row.toast);
  // The check above sees just the last toast, so this one scans the whole list for a blank shown
  // earlier.
  EXPECT_EQ(std::count(toasts.begin(), toasts.end(), ""), 0) << "no blank toast";
  const auto rows = settingsRows();
  if (row.settings != Settings::Absent) {
    // One remaining piece counts as legacy data left, including a password kept in the keychain.
    // The version row is not counted, so it may stay after a successful bind.
    bool legacyLeft = rows.count("email") || rows.count("password") || rows.count("pid") ||
                      hostkit::Keychain::shared().has(kBundleId, "password");
    EXPECT_EQ(legacyLeft, row.legacyRowsLeft);
  }
  // Checked in bind mode only. It holds for failed, dropped and unknown-type rows too, since a
  // guard left closed would make the next login call do nothing.
  if (row.bind) {
    EXPECT_TRUE(platform->onlyOnePlay) << "every answer reopens the guard";
  }
}

// The row name becomes the test name, so it must be unique and made of letters and digits, or
// GoogleTest rejects the suite.
INSTANTIATE_TEST_SUITE_P(Rows, LoginChain, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
