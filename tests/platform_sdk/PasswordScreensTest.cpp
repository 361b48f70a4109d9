// The password screens end to end against the local account server:
// recovery by phone and by mail, the reset with its token, the signed-in
// change, and the agreements.
#include <gtest/gtest.h>

#include <optional>

#include "hostkit/foundation/Bundle.h"
#include "hostkit/ui/input/UiDriver.h"
#include "platform_sdk/Controller/PasswordViewController/QLChangePassWordViewController.h"
#include "platform_sdk/Controller/PasswordViewController/QLForgotPasswordViewController.h"
#include "platform_sdk/Controller/PasswordViewController/QLUserCenterChangePasswordViewController.h"
#include "platform_sdk/Controller/PasswordViewController/QLValidateAccountViewController.h"
#include "platform_sdk/Controller/UserCenter/BindPhone/QLInputValidateCodeViewController.h"
#include "platform_sdk/Controller/UserCenter/Login/QLAgreementViewController.h"
#include "platform_sdk/Controller/UserCenter/Login/QLLoginViewController.h"
#include "platform_sdk/Model/User/QLUser.h"
#include "platform_sdk/Utils/QLBase.h"
#include "tests/platform_sdk/ScreenFixture.h"

namespace {

using hostkit::UiDriver;

// Adds the login screen as the bottom of the stack. googletest builds a new fixture for each test,
// so no test inherits another's root or navigation.
class PasswordScreens : public ScreenTest {
 protected:
  std::shared_ptr<hostkit::ViewController> root = std::make_shared<QLLoginViewController>();
  // A reset token for bob's bound phone, as the captcha entry would get it.
  std::string resetToken() {
    // Filled by the callback through a reference, so idle() has to run before the token is read;
    // returning earlier would read an empty reply.
    QLDict reply;
    // The server must issue the code first, since the next request takes it from the outbox for
    // the same phone number.
    sendCaptcha("13800000002", "phone_pwd_back");
    QLBase::sharedInstance().sendRequestWithURL(platform.serverDomain + "api/check-pwd-captcha",
                                                {{"mobile", "13800000002"}, {"captcha", outboxCode("13800000002")}},
                                                quorlaPlatform::createHTTPHeader(),
                                                [&](QLHttpRequest& request) { reply = request.result(); });
    idle();
    // Removes the helper's own requests from the log. The reset test expects an empty log after
    // the refusals and then reads its request at index 0.
    server.control("clear_log");
    return reply["data"]["get_pwd_token"];
  }
};

// The type picks both the title and the page, and a missing type falls back to the privacy page.
// The title is looked for inside the loaded HTML too, so a right heading over the wrong page would
// fail.
TEST_F(PasswordScreens, TheAgreementShowsTheBundlePageForItsType) {
  const std::pair<std::optional<std::string>, std::string> cases[] = {{"server_agreement", "服务协议"},
                                                                      {"privacy_agreement", "用户隐私和保护协议"},
                                                                      {std::nullopt, "用户隐私和保护协议"}};
  for (const auto& [type, title] : cases) {
    auto opener = std::make_shared<QLLoginViewController>();
    auto agreement = std::make_shared<QLAgreementViewController>();
    agreement->agreementType = type;
    showStack({opener, agreement});
    EXPECT_EQ(agreement->topBarView->centerTitleLabel().text(), title);
    EXPECT_NE(agreement->webView().loadedHTML().find("<title>" + title + "</title>"), std::string::npos);
    EXPECT_EQ(agreement->webView().baseURL(), "");
    ASSERT_TRUE(tapText("返回"));
    idle();
    EXPECT_EQ(shownScreen(), opener.get());
  }
  EXPECT_TRUE(server.paths().empty()) << "nothing is fetched";
}

// The resource path now points to a scratch folder in which this test puts no pages. The screen
// must still open, and its back button must still work.
TEST_F(PasswordScreens, AMissingPageLeavesTheViewEmpty) {
  hostkit::Bundle::mainBundle().setResourcePath(scratch.path("res"));
  auto agreement = std::make_shared<QLAgreementViewController>();
  showStack({root, agreement});
  EXPECT_EQ(agreement->webView().loadedHTML(), "");
  EXPECT_TRUE(tapText("返回"));
}

// Follows one reset from refused input through the length limit to the request and the return
// home. The refusals cost nothing on the server, so the same token is still good for the final
// submit.
TEST_F(PasswordScreens, TheResetChecksBothFieldsThenSendsTheToken) {
  const std::string token = resetToken();
  auto reset = std::make_shared<QLChangePassWordViewController>();
  reset->phoneNum = "13800000002";
  reset->passwordToken = token;
  reset->email = "bob@x.cn";
  // The plain screen in the middle tells going home apart from going back one step: a single pop
  // would stop there and not at root.
  showStack({root, std::make_shared<hostkit::ViewController>(), reset});
  EXPECT_EQ(UiDriver::findByText("账号: bob@x.cn正在重置密码").size(), 1u);

  struct Case {
    std::string first, second, toast;
  };
  // The rows follow the order of the checks, each passing the earlier ones: "abc12" is not empty
  // but has five characters, "abc 123" has seven but contains a blank, and the last pair is valid
  // on its own but differs in the final character.
  const Case refused[] = {{"", "", "请输入密码"},
                          {"abc12", "abc12", "密码不能少于6位"},
                          {"abc 123", "abc 123", "密码不能含有空格"},
                          {"abc123", "abc124", "两次输入密码不一致"}};
  for (const auto& c : refused) {
    reset->currentPasswordTextField->setText(c.first);
    reset->repeatPasswordTextField->setText(c.second);
    ASSERT_TRUE(tapText("确定"));
    EXPECT_EQ(toasts().back(), c.toast);
  }
  EXPECT_TRUE(server.paths().empty());

  // Eighteen characters fit; a nineteenth is refused, also pasted.
  reset->currentPasswordTextField->setText("");
  EXPECT_TRUE(type(*reset->currentPasswordTextField, "abcdefghijklmnopqr"));
  // The result is not asserted, because the key is meant to be refused; the text below decides.
  type(*reset->currentPasswordTextField, "s");
  EXPECT_EQ(reset->currentPasswordTextField->text(), "abcdefghijklmnopqr");
  reset->repeatPasswordTextField->setText("");
  // Twenty characters arrive in one insertion. The field refuses the whole insertion and does not
  // cut it to eighteen, so it stays empty.
  type(*reset->repeatPasswordTextField, "abcdefghijklmnopqrst");
  EXPECT_EQ(reset->repeatPasswordTextField->text(), "");

  // Return moves on, then submits.
  const QLDict record = storedRecord();
  reset->currentPasswordTextField->setText("fresh99");
  reset->repeatPasswordTextField->setText("fresh99");
  reset->currentPasswordTextField->becomeFirstResponder();
  reset->currentPasswordTextField->pressReturn();
  EXPECT_TRUE(reset->repeatPasswordTextField->isFirstResponder());
  reset->repeatPasswordTextField->pressReturn();
  idle();
  auto body = sent("api/reset-pwd");
  ASSERT_EQ(body.size(), 1u);
  // The phone number identifies the account. The mail address set above appears in the label but
  // must not be part of the request.
  EXPECT_EQ(body[0],
            (QLDict{{"from", "13800000002"}, {"password", "fresh99"}, {"from_type", "mobile"}, {"token", token}}));
  EXPECT_EQ(server.requests()[0]["listener"], "tls");
  EXPECT_EQ(toasts().back(), "修改成功,请牢记新密码");
  EXPECT_EQ(shownScreen(), root.get()) << "back to the first screen";
  EXPECT_EQ(storedRecord(), record) << "the password is kept nowhere";
}

// Two failures in a row on the same screen: a refusal with a message, then no reply at all.
// Neither may leave the screen, and the fields must be usable again afterwards.
TEST_F(PasswordScreens, AnUsedTokenShowsTheServersWordAndStays) {
  auto reset = std::make_shared<QLChangePassWordViewController>();
  reset->phoneNum = "13800000002";
  reset->passwordToken = "stale";
  showStack({root, reset});
  reset->currentPasswordTextField->setText("fresh99");
  reset->repeatPasswordTextField->setText("fresh99");
  ASSERT_TRUE(tapText("确定"));
  idle();
  EXPECT_EQ(toasts().back(), "重置链接已失效");
  EXPECT_EQ(shownScreen(), reset.get());
  server.force("api/reset-pwd", {{"drop", true}});
  // The refusal's toast is still last in the list, so a count is needed to prove that nothing was
  // added.
  const size_t before = toasts().size();
  ASSERT_TRUE(tapText("确定"));
  idle();
  EXPECT_EQ(toasts().size(), before) << "no reply, no word";
  EXPECT_TRUE(UiDriver::isTappable(*reset->currentPasswordTextField)) << "the indicator is gone";
}

// Three taps on one screen: refused with a message, refused without one, then sent. Each forced
// reply is used up by its own tap, so the third reaches the server's real answer. Only that one
// leaves the screen, and it goes past the middle controller to the root.
TEST_F(PasswordScreens, TheRecoveryMailGoesToTheAddressThenHome) {
  auto mail = std::make_shared<QLValidateAccountViewController>();
  mail->validateAddress = "amy@x.cn";
  showStack({root, std::make_shared<hostkit::ViewController>(), mail});
  EXPECT_EQ(mail->emailLabel->text(), "amy@x.cn");
  server.force("api/send-captcha", {{"result", "5"}, {"description", "发送太频繁"}});
  ASSERT_TRUE(tapText("发送验证邮件"));
  idle();
  EXPECT_EQ(toasts().back(), "发送太频繁");
  EXPECT_EQ(shownScreen(), mail.get());
  // An empty description is no message: no blank toast.
  const size_t shown = toasts().size();
  server.force("api/send-captcha", {{"result", "5"}});
  ASSERT_TRUE(tapText("发送验证邮件"));
  idle();
  EXPECT_EQ(toasts().size(), shown);
  EXPECT_EQ(shownScreen(), mail.get());
  ASSERT_TRUE(tapText("发送验证邮件"));
  idle();
  EXPECT_EQ(sent("api/send-captcha").back(), (QLDict{{"to", "amy@x.cn"}, {"type", "email_pwd_back"}}));
  EXPECT_FALSE(outboxCode("amy@x.cn").empty());
  EXPECT_EQ(toasts().back(), "发送成功");
  EXPECT_EQ(shownScreen(), root.get());
}

// A missing address and an empty one must give the same request, with the "to" key present and
// empty. The refusal comes from the server, so the screen needs no message of its own.
TEST_F(PasswordScreens, AnEmptyAddressIsSentAsItIsAndTheServerSpeaks) {
  for (const std::optional<std::string>& address : {std::optional<std::string>{}, std::optional<std::string>{""}}) {
    SCOPED_TRACE(address ? "empty" : "none");
    // The log is cleared for each address because the body count is compared with the tap number:
    // one after the first tap, two after the second.
    server.control("clear_log");
    auto mail = std::make_shared<QLValidateAccountViewController>();
    mail->validateAddress = address;
    showStack({std::make_shared<QLLoginViewController>(), mail});
    // No check here, no countdown: each tap is a new request.
    for (size_t tap = 1; tap <= 2; ++tap) {
      const size_t shown = toasts().size();
      ASSERT_TRUE(tapText("发送验证邮件"));
      idle();
      const auto body = sent("api/send-captcha");
      ASSERT_EQ(body.size(), tap);
      EXPECT_EQ(body.back(), (QLDict{{"to", ""}, {"type", "email_pwd_back"}}));
      ASSERT_EQ(toasts().size(), shown + 1) << "the server's word alone";
      EXPECT_EQ(toasts().back(), "接收验证码的账号有误");
      EXPECT_EQ(alert(), nullptr);
      EXPECT_EQ(shownScreen(), mail.get());
      // Clears the message away so that it cannot sit over the button at the next tap.
      dismissToasts();
    }
  }
}

// Runs the change from a local refusal through the server's refusals to success. The user stays
// signed in: the stored record is the same before and after, and no new sign-in is announced.
TEST_F(PasswordScreens, TheSignedInChangeSendsOldAndNewWithTheCookie) {
  signIn("amy@x.cn");
  auto change = std::make_shared<QLUserCenterChangePasswordViewController>();
  showStack({root, std::make_shared<hostkit::ViewController>(), change});
  const QLDict before = storedRecord();
  // The old field has no limit; the others stop at 18.
  type(*change->oldPasswordTextField, "0123456789012345678901");
  // All 22 characters are kept, so an existing password longer than today's limit can still be
  // entered.
  EXPECT_EQ(change->oldPasswordTextField->text().size(), 22u);
  type(*change->currentPasswordTextField, "012345678901234567");
  type(*change->currentPasswordTextField, "8");
  EXPECT_EQ(change->currentPasswordTextField->text().size(), 18u);

  // The old password is wrong as well, but the two new ones differ, and that is found first. Once
  // they match, the server gets to report the wrong old password.
  change->oldPasswordTextField->setText("wrong1");
  change->currentPasswordTextField->setText("next12");
  change->repeatNewPasswordField->setText("next13");
  ASSERT_TRUE(tapText("确定"));
  EXPECT_EQ(toasts().back(), "两次输入密码不一致");
  change->repeatNewPasswordField->setText("next12");
  ASSERT_TRUE(tapText("确定"));
  idle();
  EXPECT_EQ(toasts().back(), "原密码错误");
  // Without a description, or with an empty one, the fallback speaks.
  for (const char* refusal : {R"({"result": "9"})", R"({"result": "9", "description": ""})"}) {
    // Both refusals lead to the same text, so the count is what shows that the second one produced
    // a toast of its own.
    const size_t shown = toasts().size();
    server.force("api/change-pass-word", {{"raw", refusal}});
    ASSERT_TRUE(tapText("确定"));
    idle();
    ASSERT_EQ(toasts().size(), shown + 1) << refusal;
    EXPECT_EQ(toasts().back(), "网络繁忙，请稍后再试") << refusal;
  }

  change->oldPasswordTextField->setText("secret1");
  ASSERT_TRUE(tapText("确定"));
  idle();
  // The earlier refused attempts are in the log too, so the last entry is the one that succeeded.
  auto log = server.requests();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back()["listener"], "tls");
  bool cookie = false;
  // Headers are name and value pairs. The flag is gathered over the whole list, so the cookie's
  // position does not matter.
  for (const auto& header : log.back()["headers"]) cookie |= header[0] == "Cookie" && header[1] == "quorla_go=sid-amy";
  EXPECT_TRUE(cookie);
  EXPECT_EQ(sent("api/change-pass-word").back(), (QLDict{{"oldpass", "secret1"}, {"newpass", "next12"}}));
  EXPECT_EQ(toasts().back(), "修改成功");
  EXPECT_NE(shownScreen(), change.get()) << "back to the opener";
  EXPECT_EQ(storedRecord(), before) << "the session stays";
  EXPECT_TRUE(posted("QLLogin_success").empty());
}

// One tap leads to two requests: the first asks what is bound to the account, and its answer
// supplies the phone for the second. The user typed an address, yet the code goes to bob's number
// and the captcha screen opens for it.
TEST_F(PasswordScreens, ForgottenPasswordGoesThePhoneWayWhenOneIsBound) {
  auto forgot = std::make_shared<QLForgotPasswordViewController>();
  showStack({root, forgot});
  EXPECT_FALSE(UiDriver::isTappable(*forgot->nextButton)) << "disabled while empty";
  ASSERT_TRUE(type(*forgot->inputTextField, "b"));
  EXPECT_TRUE(UiDriver::isTappable(*forgot->nextButton));
  EXPECT_EQ(forgot->nextButton->titleColor(hostkit::ControlState::Normal), (hostkit::Color{1, 0.4, 0, 1}));

  // The kind is judged from the text: "bob@" is refused as a mail address and "12345" as a phone
  // number, both before any request.
  const std::pair<std::string, std::string> refused[] = {{"bob@", "请输入正确的邮箱地址"},
                                                         {"12345", "请输入正确的手机号码"}};
  for (const auto& [text, toast] : refused) {
    forgot->inputTextField->setText(text);
    // Called directly, so the toast from the first row cannot block a tap for the second.
    forgot->nextAction();
    EXPECT_EQ(toasts().back(), toast);
  }
  EXPECT_TRUE(server.paths().empty());
  dismissToasts();  // the last one sits over the button

  // Typed as an address, the account has a phone: the code goes to the phone.
  forgot->inputTextField->setText("bob@x.cn");
  ASSERT_TRUE(UiDriver::tap(*forgot->nextButton));
  idle();
  // from_type follows what was typed; the same account entered by its number is sent as "mobile"
  // in the recovery test at the end.
  EXPECT_EQ(sent("api/check-phone-bind-or-email-bind").back(), (QLDict{{"from", "bob@x.cn"}, {"from_type", "email"}}));
  EXPECT_EQ(sent("api/send-captcha").back(), (QLDict{{"to", "13800000002"}, {"type", "phone_pwd_back"}}));
  EXPECT_FALSE(outboxCode("13800000002").empty());
  EXPECT_EQ(toasts().back(), "发送成功");
  auto* captcha = dynamic_cast<QLInputValidateCodeViewController*>(shownScreen());
  ASSERT_NE(captcha, nullptr);
  EXPECT_EQ(captcha->mobileNumber, "13800000002");
  EXPECT_EQ(captcha->validateType, 0u);
  EXPECT_EQ(captcha->email, std::nullopt) << "a phone-only account has no address";
  EXPECT_EQ(captcha->backTitle, "忘记密码");
}

// Amy has no phone, so the lookup leads to the mail screen with her address filled in. Opening it
// sends nothing; the mail waits for the user's tap there.
TEST_F(PasswordScreens, ForgottenPasswordWithoutPhoneOpensTheMailWay) {
  auto forgot = std::make_shared<QLForgotPasswordViewController>();
  showStack({root, forgot});
  type(*forgot->inputTextField, "amy@x.cn");
  forgot->inputTextField->pressReturn();
  EXPECT_TRUE(server.paths().empty()) << "return only hides the keyboard";
  ASSERT_TRUE(UiDriver::tap(*forgot->nextButton));
  idle();
  auto* mail = dynamic_cast<QLValidateAccountViewController*>(shownScreen());
  ASSERT_NE(mail, nullptr);
  EXPECT_EQ(mail->validateAddress, "amy@x.cn");
  EXPECT_TRUE(sent("api/send-captcha").empty());

  // An unknown account: the server's word, and the screen stays.
  pop();
  // Well formed, so it passes the local check, and it is the server that has to refuse it.
  forgot->inputTextField->setText("13900000000");
  ASSERT_TRUE(UiDriver::tap(*forgot->nextButton));
  idle();
  EXPECT_EQ(toasts().back(), "账号不存在");
  EXPECT_EQ(shownScreen(), forgot.get());
}

// Walks the whole path with typed input and taps: account, code, new password, login screen. The
// token is never touched here; it has to pass from the captcha screen to the reset screen by
// itself.
TEST_F(PasswordScreens, RecoveryByPhoneRunsFromTheAccountToANewPassword) {
  auto forgot = std::make_shared<QLForgotPasswordViewController>();
  showStack({root, forgot});
  ASSERT_TRUE(type(*forgot->inputTextField, "13800000002"));
  ASSERT_TRUE(UiDriver::tap(*forgot->nextButton));
  idle();
  EXPECT_EQ(sent("api/check-phone-bind-or-email-bind").back(),
            (QLDict{{"from", "13800000002"}, {"from_type", "mobile"}}));
  // The lookup is the first request and uses the plain listener, while the reset carrying the new
  // password uses TLS in the test above.
  EXPECT_EQ(server.requests().front()["listener"], "plain");

  auto* captcha = dynamic_cast<QLInputValidateCodeViewController*>(shownScreen());
  ASSERT_NE(captcha, nullptr);
  // The code is taken from the server's outbox, where sending it to the phone has left it.
  ASSERT_TRUE(type(*captcha->validateView->inputField, outboxCode("13800000002")));
  ASSERT_TRUE(UiDriver::tap(*captcha->validateView->confirmButton));
  idle();
  EXPECT_EQ(sent("api/check-pwd-captcha").back()["mobile"], "13800000002");

  auto* reset = dynamic_cast<QLChangePassWordViewController*>(shownScreen());
  ASSERT_NE(reset, nullptr);
  EXPECT_EQ(reset->email, std::nullopt) << "a phone-only account has no address";
  ASSERT_TRUE(type(*reset->currentPasswordTextField, "fresh99"));
  ASSERT_TRUE(type(*reset->repeatPasswordTextField, "fresh99"));
  reset->repeatPasswordTextField->pressReturn();
  idle();
  EXPECT_EQ(toasts().back(), "修改成功,请牢记新密码");
  EXPECT_NE(dynamic_cast<QLLoginViewController*>(shownScreen()), nullptr) << "home is the login screen";
  // The forgotten-password, captcha and reset screens are all gone, so the user cannot step back
  // into a finished recovery.
  EXPECT_EQ(navigation()->viewControllers().size(), 1u);
  // Signing in by the mail address, though the reset went by phone, proves that the server changed
  // the account itself.
  EXPECT_TRUE(signsIn("bob@x.cn", "fresh99"));
}

}  // namespace
