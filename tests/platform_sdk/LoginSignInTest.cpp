// The login screen's sign-in against the local account server: what the
// input sends or refuses in each mode, and what every reply code leads to.
#include <gtest/gtest.h>

#include "platform_sdk/Controller/QLRegisteredBoundViewController.h"
#include "platform_sdk/Controller/UserCenter/BindPhone/QLBindPhoneViewController.h"
#include "tests/platform_sdk/LoginScreenFixture.h"

namespace {

using Json = nlohmann::json;

// The table runs the local checks and the request body together. The rows put the account before
// the password and show which id goes out as quick_pid: a kestrumPID of "k7" beats the trial's
// "ptrial", while the one-character "k" counts as not given, so "ptrial" is sent, or no key at all
// when there is no trial either.
TEST_F(LoginScreenTest, InputIsCheckedByModeThenSentOverTlsWithTheQuickPid) {
  struct Case {
    bool bind;
    std::string account, password;
    std::optional<std::string> kestrumPID, trialPid;
    std::string toast;  // the refusal, or "" when the sign-in is sent
    std::optional<std::string> quickPid;
  };
  // The refused passwords miss by one rule at a time: "abc12" has five characters, one short of
  // six, while "sec ret1" is long enough and fails on its blank.
  const Case cases[] = {
      {false, "", "secret1", {}, {}, "请输入账号", {}},
      {false, "amy", "secret1", {}, {}, "请输入正确的邮箱", {}},
      {false, "amy@x.cn", "", {}, {}, "请输入密码", {}},
      {false, "amy@x.cn", "abc12", {}, {}, "密码不能少于6位", {}},
      {false, "amy@x.cn", "sec ret1", {}, {}, "密码不能含有空格", {}},
      {false, "amy@x.cn", "secret1", {}, {}, "", {}},
      {false, "amy@x.cn", "secret1", {}, "ptrial", "", "ptrial"},
      {false, "amy@x.cn", "secret1", "k", {}, "", {}},
      {false, "amy@x.cn", "secret1", "k7", "ptrial", "", "k7"},
      {true, "", "x", {}, {}, "请输入账号", {}},
      {true, "legacy1", "", {}, {}, "请输入密码", {}},
      // Bind mode takes any name and any password.
      {true, "legacy1", "a b", {}, {}, "", {}},
      {true, "legacy1", "secret9", "k", "ptrial", "", "ptrial"},
      {true, "legacy1", "secret9", "k7", {}, "", "k7"},
  };
  // The mode, the reset user and the trial have to be in place before open(), because isTestPlay
  // is checked right after it. Refused bind rows follow rows that were sent, so the empty request
  // log they expect must start clean for every row. Cancelling leftover alerts at the end keeps
  // one row's alert off the next screen.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.account + " / " + c.password + (c.bind ? " (bind)" : ""));
    platform.isAccountBind = c.bind;
    QLUser::sharedPlatform().resetForTests();
    if (c.trialPid) signInTrial(*c.trialPid);
    open([&](QLLoginViewController& screen) { screen.kestrumPID = c.kestrumPID; });
    EXPECT_EQ(login->isTestPlay, c.trialPid.has_value());
    enter(c.account, c.password);
    tapLogin();
    const std::string path = c.bind ? "vesk/vesk-login" : "api/do-login";
    // Read before the branch on the toast, so it may be null here; rows that expect a request
    // assert that it is not.
    const Json request = lastRequest(path);
    if (!c.toast.empty()) {
      // Comparing the whole list also proves that a second message did not follow the first.
      EXPECT_EQ(toasts(), std::vector<std::string>{c.toast});
      EXPECT_TRUE(server.paths().empty());
      continue;
    }
    ASSERT_FALSE(request.is_null());
    EXPECT_EQ(request["listener"], "tls");
    const QLDict body = sent(path).back();
    EXPECT_EQ(body["username"], c.account);
    EXPECT_EQ(body["password"], c.password);
    EXPECT_FALSE(body.contains("is_login"));
    // Without an id the key itself must be missing; an empty quick_pid would fail here.
    EXPECT_EQ(body.contains("quick_pid"), c.quickPid.has_value());
    if (c.quickPid) {
      EXPECT_EQ(body["quick_pid"], *c.quickPid);
    }
    EXPECT_TRUE(hostkit::UiDriver::findByClass("LoadingIndicator").empty()) << "hidden with the reply";
    while (hostkit::UiDriver::topAlert()) pressAlert("取消");
  }
}

TEST_F(LoginScreenTest, EachReplyCodeLeadsToItsToastAlertScreenAndNotification) {
  struct Case {
    bool bind;
    std::string account, password;
    Json forced;  // null: the server's own answer
    std::vector<std::string> toasts;
    int alert;
    const char* screen;  // "" once the window has closed
    const char* notification;
  };
  // A default Json is null, so the empty object is built explicitly. Two bind rows use it: a
  // result of "0" with no user data inside, at either depth, is not a sign-in and leaves the login
  // screen without a toast or notification.
  const Json empty = Json::object();
  // Amy and bob both succeed, but amy has no phone and lands on bindPhone, while bob's window
  // closes. In bind mode the same success shows no toast.
  const Case cases[] = {
      {false, "amy@x.cn", "secret1", nullptr, {"登录成功"}, 0, "bindPhone", "QLLogin_success"},
      {false, "bob@x.cn", "secret2", nullptr, {"登录成功"}, 0, "", "QLLogin_success"},
      {false, "nobody@x.cn", "secret1", nullptr, {}, 4325, "login", ""},
      {false, "carl@x.cn", "secret3", nullptr, {}, 2343, "login", ""},
      {false, "amy@x.cn", "wrong12", nullptr, {"用户名或密码错误"}, 0, "login", ""},
      // Outside bind mode the bind-mode codes are plain failures.
      {false, "amy@x.cn", "secret1", {{"result", "302"}, {"description", "旧账号"}}, {"旧账号"}, 0, "login", ""},
      {false, "amy@x.cn", "secret1", {{"result", "16"}, {"description", "停用"}}, {"停用"}, 0, "login", ""},
      {false, "amy@x.cn", "secret1", {{"result", "77"}}, {}, 0, "login", ""},
      {true, "legacy1", "secret9", nullptr, {}, 0, "bindPhone", "QLLogin_success"},
      {true, "legacy1", "secret9", {{"result", "0"}, {"data", {{"data", empty}}}}, {}, 0, "login", ""},
      {true, "legacy1", "secret9", {{"result", "0"}, {"data", empty}}, {}, 0, "login", ""},
      {true, "legacy1", "wrong", nullptr, {"密码错误，请重新输入"}, 0, "login", ""},
      {true, "oldone", "secret9", nullptr, {}, 2343, "login", ""},
      {true, "legacy1", "secret9", {{"result", "307"}}, {"该账号已绑定过沃岚账号"}, 0, "login", ""},
      {true, "legacy1", "secret9", {{"result", "311"}},
       {"此账号已被占用，请注册新的沃岚账号并绑定该账号的游戏数据"}, 0, "registeredBound", ""},
      {true, "amy@x.cn", "secret1", {{"result", "302"}}, {}, 4325, "login", ""},
      {true, "legacy1", "secret9", {{"result", "302"}}, {"请输入正确的邮箱"}, 0, "login", ""},
      {true, "amy@x.cn", "abc", {{"result", "302"}}, {"密码不能少于6位"}, 0, "login", ""},
      {true, "legacy1", "secret9", {{"result", "55"}, {"description", "别的"}}, {"别的"}, 0, "login", ""},
      {true, "legacy1", "secret9", {{"result", "55"}}, {}, 0, "login", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.account + (c.forced.is_null() ? "" : " " + c.forced.dump()) + (c.bind ? " (bind)" : ""));
    platform.isAccountBind = c.bind;
    QLUser::sharedPlatform().resetForTests();
    open();
    // A forced reply answers a single request, so it is set for the path this row's mode uses. A
    // null row lets the server judge the account and password itself.
    if (!c.forced.is_null()) server.force(c.bind ? "vesk/vesk-login" : "api/do-login", c.forced);
    enter(c.account, c.password);
    tapLogin();
    EXPECT_EQ(toasts(), c.toasts);
    EXPECT_EQ(alertTag(), c.alert);
    // Both sides are C strings, so the characters are compared and not the pointers.
    EXPECT_STREQ(screenName(shownScreen()), c.screen);
    // Both names are counted in every row, so an unexpected post fails as well. No row names
    // QLChange_account, which must therefore stay at zero throughout.
    for (const char* name : {"QLLogin_success", "QLChange_account"})
      EXPECT_EQ(posted(name).size(), std::string(c.notification) == name ? 1u : 0u) << name;
    // The cast succeeds just for the 311 row, where the next screen must receive the account and
    // password exactly as typed.
    if (auto* bound = dynamic_cast<QLRegisteredBoundViewController*>(shownScreen())) {
      EXPECT_EQ(bound->flag, "0");
      EXPECT_EQ(bound->game_user, c.account);
      EXPECT_EQ(bound->game_password, c.password);
    }
    // A finished request must leave the array whatever its reply was; one left behind would still
    // count as running.
    EXPECT_TRUE(login->requestArray.empty());
    while (hostkit::UiDriver::topAlert()) pressAlert("取消");
    EXPECT_TRUE(sent(c.bind ? "vesk/do-regist" : "api/do-regist").empty()) << "取消 sends nothing";
  }
}

// The drop is used up by the first tap. The second tap types nothing again, so its success also
// shows that both fields kept their text.
TEST_F(LoginScreenTest, AnExchangeWithoutAReplyLeavesTheScreenAsItWas) {
  open();
  server.force("api/do-login", {{"drop", true}});
  enter("amy@x.cn", "secret1");
  tapLogin();
  EXPECT_TRUE(toasts().empty());
  EXPECT_EQ(alertTag(), 0);
  EXPECT_EQ(shownScreen(), login.get());
  EXPECT_TRUE(hostkit::UiDriver::findByClass("LoadingIndicator").empty());
  tapLogin();
  EXPECT_EQ(toasts(), std::vector<std::string>{"登录成功"}) << "the user can try again";
}

// Amy's account has no phone, which is what brings up the binding screen instead of closing the
// window. The window must stay open under the offer and close once the user has left it.
TEST_F(LoginScreenTest, ThePhoneOfferFollowsASignInWithoutPhoneAndItsAnswerClosesTheWindow) {
  open();
  enter("amy@x.cn", "secret1");
  tapLogin();
  auto* bind = dynamic_cast<QLBindPhoneViewController*>(shownScreen());
  // The cast gives null for another screen and for no screen at all, so this one check covers both
  // before the pointer is used.
  ASSERT_NE(bind, nullptr);
  EXPECT_EQ(bind->backTitle, "游戏");
  EXPECT_EQ(bind->tipsText, "为了账号安全，强烈建议您绑定手机，享受更多服务");
  EXPECT_EQ(bind->bindType, 0u);
  EXPECT_TRUE(bind->showFromLogin);
  EXPECT_TRUE(sdkWindowShown());
  // Leaving the binding screen answers the login screen, which closes.
  ASSERT_TRUE(tapText("游戏"));
  idle();
  EXPECT_FALSE(sdkWindowShown());
  // Turning down the phone does not undo the sign-in.
  EXPECT_EQ(QLUser::sharedPlatform().username, "amy@x.cn");
}

// Amy would get the phone offer and bob a closed window if the screen had been opened on its own.
// Pushed from another screen, both must end the same way: signed in, with the login screen still
// showing until the user goes back to the opener.
TEST_F(LoginScreenTest, PushedFromAnotherScreenItOnlySignsIn) {
  for (const char* account : {"amy@x.cn", "bob@x.cn"}) {
    SCOPED_TRACE(account);
    auto opener = std::make_shared<hostkit::ViewController>();
    login = std::make_shared<QLLoginViewController>();
    // Both values are set before the screen is shown, since the title and the hidden action view
    // are checked straight afterwards.
    login->isPushFromSDK = true;
    login->backTitle = "客服中心";
    showStack({opener, login});
    EXPECT_EQ(login->topBarView->leftButton().title(), "客服中心");
    EXPECT_TRUE(login->actionView->isHidden());
    // Cleared on every pass, so that bob's count of one does not include amy's notification.
    hostkit::NotificationCenter::defaultCenter().clearPosted();
    // account is a plain char pointer; the std::string on one side makes this compare the text.
    enter(account, account == std::string("amy@x.cn") ? "secret1" : "secret2");
    tapLogin();
    EXPECT_EQ(posted("QLLogin_success").size(), 1u);
    EXPECT_EQ(shownScreen(), login.get()) << "no phone offer, the window stays";
    EXPECT_TRUE(sdkWindowShown());
    ASSERT_TRUE(tapText("客服中心"));
    idle();
    EXPECT_EQ(shownScreen(), opener.get());
    EXPECT_TRUE(posted("QLClose_window").empty());
  }
}

// Opened on its own, the screen announces the close exactly once; when pushed, as in the test
// above, going back posts nothing.
TEST_F(LoginScreenTest, BackPostsCloseWindowAndClosesIt) {
  open();
  ASSERT_TRUE(tapText("游戏"));
  idle();
  EXPECT_EQ(posted("QLClose_window").size(), 1u);
  EXPECT_FALSE(sdkWindowShown());
}

}  // namespace
