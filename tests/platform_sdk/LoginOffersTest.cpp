// The login screen's two alerts against the local account server: the
// registration offer for an unknown account and the switch away from the
// device's trial account; and what both do to the remembered accounts.
#include <gtest/gtest.h>

#include "tests/platform_sdk/LoginScreenFixture.h"

namespace {

using Json = nlohmann::json;
using Names = std::vector<std::string>;

// Signs in on the login screen until one of its two alerts appears, answers it, and checks the
// request that follows and the state left behind. The registration offer comes up for an unknown
// account; the continue alert comes up when signing in would replace the device's trial. Table
// tests reuse the singleton user, the settings rows and the remembered names, so each pass sets
// these again before opening a screen. Opening also clears the log, toasts and notifications,
// which keeps the counts per case.
class LoginOffers : public LoginScreenTest {
 protected:
  // Signs in with an account the server does not know, up to the offer.
  void reachOffer(bool bind, const std::string& account, const std::string& password) {
    platform.isAccountBind = bind;
    // In bind mode the offer is brought about by a forced result of 302; in plain mode the
    // server's own answer for an unknown name is enough.
    if (bind) server.force("vesk/vesk-login", {{"result", "302"}});
    enter(account, password);
    tapLogin();
    ASSERT_EQ(alertTag(), QLLoginViewController::kRegisterAlertTag);
  }
};

TEST_F(LoginOffers, TheOfferShowsTheAccountAndHidesThePassword) {
  open();
  reachOffer(false, "nobody@x.cn", "secret1");
  auto alert = hostkit::UiDriver::topAlert();
  EXPECT_EQ(alert->title(), "账号不存在");
  // The mask has one star per typed character: "secret1" has seven, so seven stars are expected.
  EXPECT_EQ(alert->message(), "点击确定完成注册\n账号:nobody@x.cn\n密码:*******");
  EXPECT_EQ(alert->buttonTitle(0), "取消");
  EXPECT_EQ(alert->buttonTitle(1), "确定");
  EXPECT_EQ(alert->message()->find("secret1"), std::string::npos);
}

TEST_F(LoginOffers, ConfirmingRegistersByModePidAndTrialThenSignsInAndCloses) {
  struct Case {
    bool bind;
    std::optional<std::string> kestrumPID, trialPid;
    std::string path, username;
    std::optional<std::string> quickPid;
    bool oldQuick;
  };
  // The second and fifth rows show where a legacy pid starts to count: "k" has one character and
  // leaves the plain path with no quick_pid, while "k7" switches to vesk/do-regist even outside
  // bind mode and wins over "ptrial".
  const Case cases[] = {
      {false, {}, {}, "api/do-regist", "New1@x.cn", {}, false},
      {false, "k", {}, "api/do-regist", "New2@x.cn", {}, false},
      {false, {}, "ptrial", "api/do-regist", "New3@x.cn", "ptrial", false},
      {true, {}, {}, "vesk/do-regist", "New4@x.cn", {}, false},
      // A legacy pid always registers through the bind path, in lower case.
      {false, "k7", "ptrial", "vesk/do-regist", "new5@x.cn", "k7", true},
      {true, "k8", {}, "vesk/do-regist", "new6@x.cn", "k8", true},
  };
  int n = 0;
  for (const auto& c : cases) {
    // The name is built from the row's position, New1 for the first, and must match that row's
    // username apart from case, so inserting a row means renumbering the later ones.
    const std::string typed = "New" + std::to_string(++n) + "@x.cn";
    SCOPED_TRACE(typed);
    // The user is a singleton, so without this reset a trial pid or the name signed in by the
    // previous row would carry over.
    QLUser::sharedPlatform().resetForTests();
    if (c.trialPid) signInTrial(*c.trialPid);
    makeSettings({{"email", "old@x.cn"}, {"pid", "old-1"}});
    // The typed name starts in the middle, so the final order shows both that its old entry was
    // removed and that it was added at the end.
    storeNames({"amy@x.cn", typed, "bob@x.cn"});
    open([&](QLLoginViewController& screen) { screen.kestrumPID = c.kestrumPID; });
    reachOffer(c.bind, typed, "secret1");
    pressAlert("确定");
    const std::vector<QLDict> bodies = sent(c.path);
    ASSERT_EQ(bodies.size(), 1u);
    QLDict body = bodies.back();
    EXPECT_EQ(lastRequest(c.path)["listener"], "tls");
    EXPECT_EQ(body["username"], c.username);
    EXPECT_EQ(body["password"], "secret1");
    EXPECT_EQ(body.contains("quick_pid"), c.quickPid.has_value());
    if (c.quickPid) {
      EXPECT_EQ(body["quick_pid"], *c.quickPid);
    }
    EXPECT_EQ(body.contains("is_old_quick"), c.oldQuick);
    if (c.oldQuick) {
      EXPECT_EQ(body["is_old_quick"], "true");
    }

    EXPECT_EQ(toasts().back(), "注册成功");
    EXPECT_EQ(posted("QLLogin_success").size(), 1u);
    EXPECT_FALSE(sdkWindowShown());
    EXPECT_EQ(QLUser::sharedPlatform().username, typed);
    EXPECT_TRUE(settingsRows().empty()) << "the earlier sign-in is given up";
    // The name is remembered once, last.
    EXPECT_EQ(storedNames(), (Names{"amy@x.cn", "bob@x.cn", typed}));
  }
}

TEST_F(LoginOffers, ANestedRegistrationFailureShowsTheRightDescription) {
  struct Case {
    Json reply;
    std::string toast;
  };
  // A non-zero outer result uses the outer description. An outer "0" is not yet success: the
  // nested data decides, and with no data at all the registration still fails. Where the chosen
  // description is absent, the busy text stands in.
  const Case cases[] = {
      {{{"result", "5"}, {"description", "外层"}}, "外层"},
      {{{"result", "5"}}, "网络繁忙，请稍后再试"},
      {{{"result", "0"}, {"data", {{"result", "19"}, {"description", "用户名已存在"}}}}, "用户名已存在"},
      {{{"result", "0"}, {"data", {{"result", "19"}}}}, "网络繁忙，请稍后再试"},
      {{{"result", "0"}}, "网络繁忙，请稍后再试"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply.dump());
    open();
    reachOffer(false, "nobody@x.cn", "secret1");
    server.force("api/do-regist", c.reply);
    pressAlert("确定");
    EXPECT_EQ(toasts(), std::vector<std::string>{c.toast});
    EXPECT_TRUE(posted("QLLogin_success").empty());
    EXPECT_EQ(shownScreen(), login.get());
    EXPECT_TRUE(storedNames().empty());
  }
}

TEST_F(LoginOffers, ContinuingSwitchesAccountsWithTheQuickPidRules) {
  struct Case {
    bool bind;
    std::string account;
    std::optional<std::string> kestrumPID, signedInPid;
    std::optional<std::string> quickPid;
    bool legacyDropped;
  };
  // The row with "k7" and "ptrial" differs by mode: plain mode sends ptrial, bind mode sends k7.
  // legacyDropped follows the mode as well, true in each bind row whether or not a quick_pid was
  // sent.
  const Case cases[] = {
      // Outside bind mode the signed-in pid goes along, whatever its kind.
      {false, "carl@x.cn", {}, {}, {}, false},
      {false, "carl@x.cn", "k7", "ptrial", "ptrial", false},
      {true, "newone", "k7", "ptrial", "k7", true},
      // A one-character legacy pid sends nothing, yet the earlier sign-in goes.
      {true, "newone", "k", "ptrial", {}, true},
      // An old user of the earlier system keeps its own pid.
      {true, "oldone", "k7", {}, {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.account + " " + c.kestrumPID.value_or("-") + " " + c.signedInPid.value_or("-"));
    platform.isAccountBind = c.bind;
    QLUser::sharedPlatform().resetForTests();
    if (c.signedInPid) signInTrial(*c.signedInPid);
    makeSettings({{"email", "old@x.cn"}, {"pid", "old-1"}});
    storeNames({c.account, "amy@x.cn"});
    open([&](QLLoginViewController& screen) { screen.kestrumPID = c.kestrumPID; });
    enter(c.account, "secret" + std::string(c.bind ? "9" : "3"));
    tapLogin();
    ASSERT_EQ(alertTag(), QLLoginViewController::kContinueAlertTag);
    auto alert = hostkit::UiDriver::topAlert();
    EXPECT_EQ(alert->title(), "重要");
    EXPECT_EQ(alert->message(), "您输入的账号已存在，继续登录，本机试玩游戏信息将被清空");
    EXPECT_EQ(alert->buttonTitle(0), "继续登录");
    pressAlert("继续登录");
    const std::string path = c.bind ? "vesk/vesk-login" : "api/do-login";
    const std::vector<QLDict> bodies = sent(path);
    // The first body is the sign-in that raised the alert, the second the one sent after
    // continuing; the checks below read the second.
    ASSERT_EQ(bodies.size(), 2u);
    QLDict body = bodies.back();
    EXPECT_EQ(body["is_login"], "true");
    EXPECT_EQ(body.contains("quick_pid"), c.quickPid.has_value());
    if (c.quickPid) {
      EXPECT_EQ(body["quick_pid"], *c.quickPid);
    }
    if (!c.quickPid) {
      // With no quick_pid the body must hold exactly three fields, so an extra one under another
      // name would also be caught.
      EXPECT_EQ(body.size(), 3u) << body.dump();
    }
    EXPECT_TRUE(posted("QLLogin_success").empty());
    // Replacing the trial is announced as an account change, and the ordinary login notification
    // must stay silent.
    EXPECT_EQ(posted("QLChange_account").size(), 1u);
    EXPECT_FALSE(login->changeAccount) << "cleared by the save";
    EXPECT_EQ(settingsRows().empty(), c.legacyDropped);
    // The account was stored first, so bind mode shows by moving it last, while a plain sign-in
    // leaves the order alone.
    EXPECT_EQ(storedNames(), c.bind ? (Names{"amy@x.cn", c.account}) : (Names{c.account, "amy@x.cn"}));
  }
}

TEST_F(LoginOffers, CancellingEitherAlertSendsNothing) {
  open();
  enter("carl@x.cn", "secret3");
  tapLogin();
  pressAlert("取消");
  enter("nobody@x.cn", "secret1");
  tapLogin();
  pressAlert("取消");
  // Both sign-ins were sent and raised their alerts; a third here would mean that cancelling had
  // continued one.
  EXPECT_EQ(sent("api/do-login").size(), 2u);
  EXPECT_TRUE(sent("api/do-regist").empty());
  EXPECT_FALSE(login->changeAccount);
}

TEST_F(LoginOffers, ABindModeSignInHoldsEachNameOnceAndLastWhileAPlainOneLeavesTheList) {
  // The name appears twice, around another, so the expected list proves that both old entries go
  // before one is appended.
  storeNames({"legacy1", "amy@x.cn", "legacy1"});
  platform.isAccountBind = true;
  open();
  enter("legacy1", "secret9");
  tapLogin();
  EXPECT_EQ(storedNames(), (Names{"amy@x.cn", "legacy1"}));

  storeNames({"bob@x.cn", "amy@x.cn", "bob@x.cn"});
  platform.isAccountBind = false;
  open();
  enter("bob@x.cn", "secret2");
  tapLogin();
  EXPECT_EQ(posted("QLLogin_success").size(), 1u);
  // The same duplicated shape survives untouched, because the plain sign-in does not rewrite the
  // list.
  EXPECT_EQ(storedNames(), (Names{"bob@x.cn", "amy@x.cn", "bob@x.cn"}));
}

}  // namespace
