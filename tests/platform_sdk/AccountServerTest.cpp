// The local account server's captcha outbox, recovery, binding and profile
// paths, spoken to through the platform's own request layer.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform_sdk/Utils/QLBase.h"
#include "platform_sdk/Utils/QLUtility.h"
#include "platform_sdk/quorlaPlatform.h"
#include "tests/platform_sdk/PlatformFixture.h"
#include "tests/support/platform_sdk/PlatformServer.h"

namespace {

// Runs a new account server for each test, seeded with amy, who has an e-mail address and no
// phone, and bob, who has a phone and no address. The helpers post as one of them, wait for the
// reply and pick out its parts.
class AccountServer : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    ASSERT_TRUE(server.started());
    server.seed({{"accounts",
                  {{"amy", {{"password", "secret1"}, {"session", "sid-amy"}, {"email", "amy@x.cn"}}},
                   {"bob", {{"password", "secret2"}, {"session", "sid-bob"}, {"mobile", "13800000002"}}}}}});
    configure(false, 0);
  }
  // Posts through the request facade with the facade's header, signed in as `who` when given.
  QLDict post(bool tls, const std::string& path, const QLDict& body, const char* who = nullptr) {
    // The seeded sessions are "sid-" plus the name, so "amy" saves "sid-amy" before the header is
    // built. Without a name nothing is saved or cleared, and a login saved by an earlier call
    // stays in place.
    if (who)
      quorlaPlatform::saveLoginDataAndNotificationWithDic(QLDict{{"quorla_go", std::string("sid-") + who}},
                                                          std::string(who));
    QLDict answer;
    const std::string base = tls ? platform.httpsServerDomain : platform.serverDomain;
    QLBase::sharedInstance().sendRequestWithURL(base + path, body, quorlaPlatform::createHTTPHeader(),
                                                [&](QLHttpRequest& request) { answer = request.result(); });
    // The callback fills answer by reference, so the request must be over before the return;
    // leaving earlier would lose the reply and let the callback write to a dead local.
    EXPECT_TRUE(settle());
    return answer;
  }
  // A reply without a result gives "", which equals none of the expected codes, so an unanswered
  // request fails its check.
  static std::string code(const QLDict& reply) { return QLUtility::safeString(reply, "result").value_or(""); }
  // The newest code sent to the receiver.
  std::string outboxCode(const std::string& to) {
    // The loop runs to the end of the outbox so that the last match wins over earlier codes to the
    // same receiver. With no match the result is empty.
    std::string found;
    for (const auto& entry : server.control("outbox"))
      if (entry["to"] == to) found = entry["code"];
    return found;
  }
  QLDict userInfo(const char* who) { return post(false, "api/user-info", QLDict::object(), who)["data"]; }

  testsupport::PlatformServer server;
  // The platform is one shared object, not made anew for each test as the server is.
  quorlaPlatform& platform = *quorlaPlatform::sharedPlatform();
};

// Walks the whole recovery: look the phone up, send a code, trade the code for a token, then spend
// the token on a new password. A used code answers "22" and a used token "26".
TEST_F(AccountServer, RecoveryByPhoneGivesAOneTimeResetToken) {
  QLDict check = post(false, "api/check-phone-bind-or-email-bind", {{"from", "13800000002"}, {"from_type", "mobile"}});
  EXPECT_EQ(code(check), "0");
  EXPECT_EQ(check["data"]["mobile"], "13800000002");
  EXPECT_FALSE(check["data"].contains("email")) << "a phone-only account has no address, not its name";
  EXPECT_EQ(code(post(false, "api/send-captcha", {{"to", "bob"}, {"type", "email_pwd_back"}})), "23")
      << "nor is its name mailed";
  EXPECT_EQ(code(post(false, "api/send-captcha", {{"to", "13800000009"}, {"type", "phone_pwd_back"}})), "23");
  ASSERT_EQ(code(post(false, "api/send-captcha", {{"to", "13800000002"}, {"type", "phone_pwd_back"}})), "0");
  const std::string sent = outboxCode("13800000002");
  // outboxCode gives "" when nothing was sent, so the length check also proves that a code went
  // out.
  ASSERT_EQ(sent.size(), 6u);

  EXPECT_EQ(code(post(false, "api/check-pwd-captcha", {{"mobile", "13800000002"}, {"captcha", "x"}})), "22");
  QLDict checked = post(false, "api/check-pwd-captcha", {{"mobile", "13800000002"}, {"captcha", sent}});
  ASSERT_EQ(code(checked), "0") << "a wrong try leaves the code usable";
  const std::string token = checked["data"]["get_pwd_token"];
  EXPECT_EQ(code(post(false, "api/check-pwd-captcha", {{"mobile", "13800000002"}, {"captcha", sent}})), "22")
      << "a code counts once";

  QLDict reset = {{"from", "13800000002"}, {"password", "fresh99"}, {"from_type", "mobile"}, {"token", token}};
  EXPECT_EQ(code(post(true, "api/reset-pwd", reset)), "0");
  EXPECT_EQ(code(post(true, "api/reset-pwd", reset)), "26");
  // Signing in shows that the new password took effect, beyond reset-pwd answering "0".
  EXPECT_EQ(code(post(true, "api/do-login", {{"username", "bob"}, {"password", "fresh99"}})), "0");
}

// The mirror of the phone case: amy is seeded without a mobile, so the lookup offers only her
// address and the code goes there. An address that belongs to no account answers "16".
TEST_F(AccountServer, AnAccountWithoutPhoneGoesTheMailWay) {
  QLDict check = post(false, "api/check-phone-bind-or-email-bind", {{"from", "amy@x.cn"}, {"from_type", "email"}});
  EXPECT_EQ(code(check), "0");
  EXPECT_FALSE(check["data"].contains("mobile"));
  EXPECT_EQ(check["data"]["email"], "amy@x.cn");
  EXPECT_EQ(code(post(false, "api/check-phone-bind-or-email-bind", {{"from", "who@x.cn"}, {"from_type", "email"}})),
            "16");
  EXPECT_EQ(code(post(false, "api/send-captcha", {{"to", "amy@x.cn"}, {"type", "email_pwd_back"}})), "0");
  EXPECT_FALSE(outboxCode("amy@x.cn").empty());
}

TEST_F(AccountServer, BindingAndRebindingShowInTheUserInfo) {
  EXPECT_EQ(code(post(true, "api/send-captcha", {{"to", "13900000001"}, {"type", "phone_bind"}})), "97")
      << "binding needs a session";
  // This number is already bob's, so amy's request to bind it answers "24" and no code is used.
  EXPECT_EQ(code(post(true, "api/send-captcha", {{"to", "13800000002"}, {"type", "phone_bind"}}, "amy")), "24");
  ASSERT_EQ(code(post(true, "api/send-captcha", {{"to", "13900000001"}, {"type", "phone_bind"}}, "amy")), "0");
  QLDict bind = {{"mobile", "13900000001"}, {"captcha", outboxCode("13900000001")}, {"type", "phone_bind"}};
  ASSERT_EQ(code(post(false, "api/phone-bind", bind, "amy")), "0");
  EXPECT_EQ(userInfo("amy")["mobile"], "13900000001");

  // A new number only after the bound one proved itself; a resent code of the old kind still binds.
  ASSERT_EQ(code(post(true, "api/send-captcha", {{"to", "13900000005"}, {"type", "phone_bind"}}, "amy")), "0");
  // The code is the right one, but amy's old number has not been checked yet, so the change is
  // refused with "22". The refusal does not use the code up: the same request succeeds after
  // phone-change-check.
  QLDict rebind = {{"mobile", "13900000005"}, {"captcha", outboxCode("13900000005")}, {"type", "phone_change_bind"}};
  EXPECT_EQ(code(post(false, "api/phone-bind", rebind, "amy")), "22");
  // A check code goes only to the number bound at present: 13900000005 is not yet amy's and
  // answers "23", while 13900000001 gets its code.
  EXPECT_EQ(code(post(false, "api/send-captcha", {{"to", "13900000005"}, {"type", "phone_change_check"}}, "amy")),
            "23");
  ASSERT_EQ(code(post(false, "api/send-captcha", {{"to", "13900000001"}, {"type", "phone_change_check"}}, "amy")), "0");
  ASSERT_EQ(code(post(false, "api/phone-change-check",
                      {{"mobile", "13900000001"}, {"captcha", outboxCode("13900000001")}}, "amy")),
            "0");
  EXPECT_EQ(code(post(false, "api/phone-bind", rebind, "amy")), "0");
  EXPECT_EQ(userInfo("amy")["mobile"], "13900000005");
}

TEST_F(AccountServer, ProfileAndPasswordChangesStick) {
  for (auto [type, value] : std::vector<std::pair<std::string, std::string>>{
           {"truename", "张三"}, {"sex", "2"}, {"birth", "600000000"}, {"city", "110000"}})
    EXPECT_EQ(code(post(false, "api/change-info", {{"type", type}, {"value", value}}, "amy")), "0") << type;
  // A password cannot be set through change-info; it has its own route, which asks for the old
  // one.
  EXPECT_EQ(code(post(false, "api/change-info", {{"type", "password"}, {"value", "x"}}, "amy")), "28");
  // Read back with a separate request, so the values come from the account and not from the
  // replies to the changes.
  QLDict info = userInfo("amy");
  EXPECT_EQ(info["truename"], "张三");
  EXPECT_EQ(info["sex"], "2");
  EXPECT_EQ(info["birth"], "600000000");
  EXPECT_EQ(info["city"], "110000");

  // A wrong old password answers "16" and changes nothing, as the next request still succeeds with
  // "secret1".
  EXPECT_EQ(code(post(true, "api/change-pass-word", {{"oldpass", "nope"}, {"newpass", "next12"}}, "amy")), "16");
  EXPECT_EQ(code(post(true, "api/change-pass-word", {{"oldpass", "secret1"}, {"newpass", "next12"}}, "amy")), "0");
  EXPECT_EQ(code(post(true, "api/do-login", {{"username", "amy"}, {"password", "next12"}})), "0");
}

TEST_F(AccountServer, AnUploadedAvatarIsServedBack) {
  const std::string jpeg("\xff\xd8\xff\xe0 picture \xff\xd9", 14);
  QLDict upload = {{"type", "avatar"}, {"QLfile", {{"value", jpeg}}}};
  ASSERT_EQ(code(post(false, "api/change-info", upload, "amy")), "0");
  const std::string address = userInfo("amy")["avatar"];
  // rfind limited to position 0 can match only at the start, so this checks that the address
  // begins with the server's own domain.
  ASSERT_EQ(address.rfind(platform.serverDomain, 0), 0u) << address;
  // The failure callback does nothing: a failed download leaves this empty, and the comparison at
  // the end reports it.
  std::string fetched;
  auto owner = std::make_shared<int>(0);
  QLBase::sharedInstance().downtWithURL(
      address, owner, [&](const std::string& bytes) { fetched = bytes; }, [] {});
  ASSERT_TRUE(settle());
  EXPECT_EQ(fetched, jpeg);
}

TEST_F(AccountServer, SignInsAndRegistrationsAnswerAsTheScreensExpect) {
  // The two sign-in routes answer an unknown user differently, "14" here and "16" from vesk-login.
  EXPECT_EQ(code(post(true, "api/do-login", {{"username", "who@x.cn"}, {"password", "x"}})), "14");
  EXPECT_EQ(code(post(true, "vesk/vesk-login", {{"username", "who@x.cn"}, {"password", "x"}})), "16");
  server.seed(
      {{"accounts", {{"cy@x.cn", {{"password", "secret3"}, {"asks_continue", true}, {"is_old_user", "true"}}}}}});
  // The account is seeded with asks_continue, so even the right password gets "21" from
  // vesk-login, with is_old_user in the data. do-login with is_login set to "true" then answers
  // "0".
  QLDict asked = post(true, "vesk/vesk-login", {{"username", "cy@x.cn"}, {"password", "secret3"}});
  EXPECT_EQ(code(asked), "21");
  EXPECT_EQ(asked["data"]["is_old_user"], "true");
  EXPECT_EQ(code(post(true, "api/do-login", {{"username", "cy@x.cn"}, {"password", "secret3"}, {"is_login", "true"}})),
            "0");

  QLDict registered = post(true, "api/do-regist", {{"username", "new@x.cn"}, {"password", "secret4"}});
  EXPECT_EQ(code(registered), "0");
  // The inner reply carries the verdict of a registration: a name already taken shows as "19" in
  // data. The session lies one level deeper, in the data of that data.
  EXPECT_EQ(code(registered["data"]), "0") << "nested";
  EXPECT_FALSE(registered["data"]["data"]["quorla_go"].empty());
  EXPECT_EQ(code(post(true, "api/do-regist", {{"username", "new@x.cn"}, {"password", "secret4"}})["data"]), "19");
}

// Every password is hashed as it is set: seeded, registered, changed, reset
// or a legacy account's; none is in the state the control port answers, and
// each still signs in (the one it replaced no longer does).
TEST_F(AccountServer, NoPasswordIsKeptInClear) {
  // This seed adds to the accounts from SetUp; amy and bob are still needed below.
  server.seed({{"legacy", {{"old@x.cn", {{"password", "oldpass1"}}}}}});
  ASSERT_EQ(code(post(true, "api/do-regist", {{"username", "new@x.cn"}, {"password", "secret4"}})["data"]), "0");
  ASSERT_EQ(code(post(true, "api/change-pass-word", {{"oldpass", "secret1"}, {"newpass", "next12"}}, "amy")), "0");
  ASSERT_EQ(code(post(false, "api/send-captcha", {{"to", "13800000002"}, {"type", "phone_pwd_back"}})), "0");
  const std::string token =
      post(false, "api/check-pwd-captcha",
           {{"mobile", "13800000002"}, {"captcha", outboxCode("13800000002")}})["data"]["get_pwd_token"];
  ASSERT_EQ(code(post(true, "api/reset-pwd", {{"from", "13800000002"}, {"password", "fresh99"}, {"token", token}})),
            "0");

  const nlohmann::json state = server.control("state");
  // Searching the dump of the whole state finds a password at any depth. The list holds replaced
  // passwords as well as current ones, so an old value left behind by a change or reset is caught
  // too.
  const std::string text = state.dump();
  for (const char* password : {"secret1", "secret2", "secret4", "next12", "fresh99", "oldpass1"})
    EXPECT_EQ(text.find(password), std::string::npos) << password;
  for (const char* name : {"amy", "bob", "new@x.cn"}) {
    EXPECT_FALSE(state["accounts"][name].contains("password")) << name;
    // A missing hash reads as "", where rfind finds nothing, so it fails here just as a wrong
    // prefix does.
    EXPECT_EQ(state["accounts"][name].value("password_hash", "").rfind("scrypt$", 0), 0u) << name;
  }
  const std::pair<const char*, const char*> signIns[] = {
      {"amy", "next12"}, {"bob", "fresh99"}, {"new@x.cn", "secret4"}};
  for (const auto& [name, password] : signIns)
    EXPECT_EQ(code(post(true, "api/do-login", {{"username", name}, {"password", password}})), "0") << name;
  EXPECT_EQ(code(post(true, "api/do-login", {{"username", "amy"}, {"password", "secret1"}})), "16");
  // The legacy account signs in by a route of its own, where "302" and not "0" is the answer to
  // the right password.
  EXPECT_EQ(code(post(true, "vesk/vesk-quorla-check-device", {{"game_user", "old@x.cn"}, {"game_pass", "oldpass1"}})),
            "302");

  // A trial account has no password at all: an empty one does not sign it in.
  ASSERT_EQ(code(post(false, "api/quick-regist", QLDict::object())), "0");
  const nlohmann::json accounts = server.control("state")["accounts"];
  // The name of the trial account is not known here, so it is found by its device_only flag; an
  // account without the flag counts as false.
  for (const auto& [name, account] : accounts.items())
    if (account.value("device_only", false)) {
      EXPECT_EQ(code(post(true, "api/do-login", {{"username", name}, {"password", ""}})), "16") << name;
    }
}

// Started as the stand-in starts it, the server keeps no request: what the
// client sent, its passwords among it, is nowhere to be read back.
TEST_F(AccountServer, WithoutItsLogNoRequestIsKept) {
  // A second server beside the one from the fixture, with accounts of its own, hence the new seed
  // for amy.
  testsupport::PlatformServer quiet(testsupport::PlatformServer::Requests::Forgotten);
  ASSERT_TRUE(quiet.started());
  quiet.seed({{"accounts", {{"amy", {{"password", "secret1"}, {"session", "sid-amy"}}}}}});
  configure(false, 0);
  ASSERT_EQ(code(post(true, "api/do-regist", {{"username", "new@x.cn"}, {"password", "secret4"}})["data"]), "0");
  ASSERT_EQ(code(post(true, "api/do-login", {{"username", "amy"}, {"password", "secret1"}})), "0");
  ASSERT_EQ(code(post(true, "api/change-pass-word", {{"oldpass", "secret1"}, {"newpass", "next12"}}, "amy")), "0");
  // Asked only after three requests carrying passwords have succeeded; read any earlier, the log
  // could be empty for want of requests.
  EXPECT_EQ(quiet.control("log"), nlohmann::json::array());
}

}  // namespace
