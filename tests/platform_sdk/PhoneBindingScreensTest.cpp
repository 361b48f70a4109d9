// The phone binding and captcha entry screens end to end, with the codes
// read from the server's outbox.
#include <gtest/gtest.h>

#include "hostkit/ui/input/UiDriver.h"
#include "platform_sdk/Controller/PasswordViewController/QLChangePassWordViewController.h"
#include "platform_sdk/Controller/PasswordViewController/QLValidateAccountViewController.h"
#include "platform_sdk/Controller/UserCenter/BindPhone/QLBindPhoneViewController.h"
#include "platform_sdk/Controller/UserCenter/BindPhone/QLInputValidateCodeViewController.h"
#include "platform_sdk/Controller/UserCenter/Login/QLLoginViewController.h"
#include "platform_sdk/Controller/UserCenter/QLUserCenterMainViewController.h"
#include "platform_sdk/Controller/UserCenter/UserDetail/QLUserDetailViewController.h"
#include "platform_sdk/Model/User/QLUserInfoManager.h"
#include "platform_sdk/Utils/QLExtensions.h"
#include "platform_sdk/View/QLInputValidateView/QLCaptchaType.h"
#include "tests/platform_sdk/ScreenFixture.h"

namespace {

using hostkit::UiDriver;

// Helpers for driving the binding flow the way a user does: enter a number, then the code the
// server put in its outbox, then look at which screen is on top and what was posted. No screen is
// remembered here. Each helper looks at the top of the stack again, so the same call can answer
// for different screens before and after a step.
class PhoneBinding : public ScreenTest {
 protected:
  // Null when another kind of screen is on top, which is how the tests see that a step did or did
  // not move the flow on. Callers assert it before they dereference it.
  QLInputValidateCodeViewController* captcha() const {
    return dynamic_cast<QLInputValidateCodeViewController*>(shownScreen());
  }
  QLBindPhoneViewController* binding() const { return dynamic_cast<QLBindPhoneViewController*>(shownScreen()); }
  // Types the newest code sent to the number and confirms it.
  void confirmCode(const std::string& number) {
    // A fatal assertion in a helper leaves only the helper, not the test that called it. That is
    // why the tests assert the next screen again after calling this or bindNumber.
    ASSERT_NE(captcha(), nullptr);
    // Typing adds to the text already in the field, so the field has to be empty here or the code
    // would be sent with the old text in front of it.
    ASSERT_TRUE(type(*captcha()->validateView->inputField, outboxCode(number)));
    ASSERT_TRUE(UiDriver::tap(*captcha()->validateView->confirmButton));
    idle();
  }
  // Leaves the captcha screen on top when the server accepts the number. A number that fails the
  // local rule would stay on the binding screen, so use this only with a well-formed one.
  void bindNumber(const std::string& number) {
    ASSERT_NE(binding(), nullptr);
    ASSERT_TRUE(type(*binding()->phoneTextField, number));
    ASSERT_TRUE(UiDriver::tap(*binding()->nextButton));
    idle();
  }
  // The numbers are in posting order, counted since the notification list was last cleared.
  // Comparing the result with a list of one therefore checks the number and also that it was
  // announced exactly once.
  std::vector<std::string> bindPosts() {
    std::vector<std::string> numbers;
    for (const auto& note : posted("QLPhone_bind_success")) numbers.push_back(note.userInfo.get("newPhoneNumber"));
    return numbers;
  }
};

// Two separate checks guard the number: the field limits the length while typing, and the phone
// rule runs only when the button is tapped. One digit is enough to enable the button, so an
// enabled button says nothing about the number being valid.
TEST_F(PhoneBinding, TheNumberFieldTakesElevenDigitsAndTheRuleDecides) {
  signIn("amy@x.cn");
  auto bind = std::make_shared<QLBindPhoneViewController>();
  showStack({std::make_shared<QLUserCenterMainViewController>(), bind});
  EXPECT_EQ(bind->topBarView->centerTitleLabel().text(), "绑定手机");
  EXPECT_EQ(bind->topBarView->leftButton().title(), "个人中心");
  // A frame is relative to its superview, so the field's own offset of 10 is added to the row's
  // 74. With advice text shown, the row would not have to sit at 74.
  EXPECT_EQ(bind->phoneTextField->frame().y + bind->phoneTextField->superview()->frame().y, 74 + 10)
      << "no advice: the row at 74";
  EXPECT_FALSE(UiDriver::isTappable(*bind->nextButton));
  EXPECT_EQ(bind->nextButton->titleColor(hostkit::ControlState::Normal), ql::rgb(204, 204, 204));
  type(*bind->phoneTextField, "1");
  EXPECT_TRUE(UiDriver::isTappable(*bind->nextButton));
  EXPECT_EQ(bind->nextButton->titleColor(hostkit::ControlState::Normal), ql::rgb(255, 102, 0));
  // Ten digits after the first "1" fill the field to exactly eleven. The next one must leave the
  // text as it was, not replace the last digit.
  type(*bind->phoneTextField, "2345678901");
  type(*bind->phoneTextField, "2");
  EXPECT_EQ(bind->phoneTextField->text(), "12345678901") << "a twelfth digit is refused";

  // Replaces the whole text instead of adding to it. Five digits keep the button enabled, so the
  // tap reaches the rule, which answers with a toast before any request is made.
  bind->phoneTextField->setText("12345");
  ASSERT_TRUE(UiDriver::tap(*bind->nextButton));
  EXPECT_EQ(toasts().back(), "请填写正确的手机号");
  EXPECT_TRUE(server.paths().empty());

  // Leaving by the back button without binding posts no notification here. The screen offered
  // after a sign-in behaves differently, as a later test shows.
  ASSERT_TRUE(tapText("个人中心"));
  idle();
  EXPECT_NE(dynamic_cast<QLUserCenterMainViewController*>(shownScreen()), nullptr);
  EXPECT_TRUE(posted("QLPhone_bind_success").empty());
}

// There are two tables with different keys: the first send is looked up by the binding screen's
// bindType, a resend by the captcha screen's validateType. Bind type 1 first sends
// phone_change_bind while resend kind 2 gives phone_bind, so one table cannot stand in for the
// other.
TEST_F(PhoneBinding, TheCaptchaTableNamesWhatTheScreensSend) {
  EXPECT_STREQ(QLCaptchaType::forPhoneBinding(0), "phone_bind");
  EXPECT_STREQ(QLCaptchaType::forPhoneBinding(1), "phone_change_bind");
  const char* resend[] = {"phone_pwd_back", "phone_bind", "phone_bind", "phone_change_check"};
  for (std::uint64_t kind = 0; kind < 4; ++kind) EXPECT_STREQ(QLCaptchaType::forCaptchaResend(kind), resend[kind]);

  signIn("amy@x.cn");
  // Each round gets a new stack and a cleared log, so the last send-captcha request belongs to
  // that round. The same number can be used twice because neither code is confirmed and it stays
  // unbound.
  for (std::uint64_t bindType : {0u, 1u}) {
    auto bind = std::make_shared<QLBindPhoneViewController>();
    bind->bindType = bindType;
    showStack({std::make_shared<QLUserCenterMainViewController>(), bind});
    server.control("clear_log");
    bindNumber("13900000001");
    // Must be fatal, since calling back() on an empty list is undefined.
    ASSERT_FALSE(sent("api/send-captcha").empty()) << bindType;
    EXPECT_EQ(sent("api/send-captcha").back()["type"], QLCaptchaType::forPhoneBinding(bindType)) << bindType;
  }
}

// The whole first binding: bindType is left at its default, which leads to captcha kind 1 and ends
// on the user centre that opened it.
TEST_F(PhoneBinding, FirstBindingFromTheUserCentreReturnsThere) {
  signIn("amy@x.cn");
  auto centre = std::make_shared<QLUserCenterMainViewController>();
  showStack({centre, std::make_shared<QLBindPhoneViewController>()});
  bindNumber("13900000001");
  // The whole dictionary is compared, so an extra field in the request fails as well as a wrong
  // one.
  EXPECT_EQ(sent("api/send-captcha").back(), (QLDict{{"to", "13900000001"}, {"type", "phone_bind"}}));
  EXPECT_EQ(server.requests().back()["listener"], "tls");
  EXPECT_EQ(toasts().back(), "发送成功");
  ASSERT_NE(captcha(), nullptr);
  // Kind 1 comes from the default bind type. The change of number below arrives at the same screen
  // with kind 2, and the kind decides which type the confirmation sends.
  EXPECT_EQ(captcha()->validateType, 1u);
  EXPECT_EQ(captcha()->backTitle, "发送验证");
  EXPECT_TRUE(captcha()->validateView->isCounting) << "the code was just sent";

  // A resend while counting sends nothing.
  server.control("clear_log");
  // The result of the tap is left unchecked on purpose: whether the button ignores the touch or
  // its action does, the empty request log is what counts.
  UiDriver::tap(*captcha()->validateView->resendButton);
  idle();
  EXPECT_TRUE(server.paths().empty());

  // A wrong code: the server's word; the field keeps it.
  type(*captcha()->validateView->inputField, "000000x");
  ASSERT_TRUE(UiDriver::tap(*captcha()->validateView->confirmButton));
  idle();
  EXPECT_EQ(toasts().back(), "验证码错误");
  EXPECT_EQ(captcha()->validateView->inputField->text(), "000000x") << "codes of any length";
  // Without this the real code would be typed after "000000x". The resend above sent nothing, so
  // the newest code in the outbox is still the first one, and the wrong attempt has not used it
  // up.
  captcha()->validateView->inputField->setText("");
  confirmCode("13900000001");
  EXPECT_EQ(sent("api/phone-bind").back()["type"], "phone_bind");
  EXPECT_EQ(toasts().back(), "绑定成功");
  EXPECT_EQ(bindPosts(), std::vector<std::string>{"13900000001"});
  // Compared by address: the flow must go back to the existing user centre, not show a new one.
  EXPECT_EQ(shownScreen(), centre.get());
  EXPECT_EQ(server.control("state")["accounts"]["amy@x.cn"]["mobile"], "13900000001");
}

// Runs the longest path: captcha kind 3 proves the old number, a binding screen with bind type 1
// takes the new one, and captcha kind 2 confirms it. All three are stacked above the details
// screen, which is where the flow must end.
TEST_F(PhoneBinding, AChangeOfNumberProvesTheOldOneAndReturnsToTheDetails) {
  signIn("bob@x.cn");
  auto centre = std::make_shared<QLUserCenterMainViewController>();
  auto details = std::make_shared<QLUserDetailViewController>();
  auto check = std::make_shared<QLInputValidateCodeViewController>();
  // Kind, number and back title are set before the stack is shown, since the title, the button
  // text and the notices checked below depend on them.
  check->validateType = 3;
  check->mobileNumber = "13800000002";
  check->backTitle = "个人信息";
  showStack({centre, details, check});
  EXPECT_EQ(check->topBarView->centerTitleLabel().text(), "换绑手机");
  // Kind 3 is opened before any code was requested, so it starts with the counter at rest and
  // offers to get a code. The other kinds open after a send and start counting.
  EXPECT_FALSE(check->validateView->isCounting) << "no code sent yet";
  EXPECT_EQ(check->validateView->resendButton->title(), "获取验证码");
  EXPECT_EQ(UiDriver::findByText("手机号 13800000002 已绑定").size(), 1u);
  EXPECT_EQ(UiDriver::findByText("账号处于受保护状态").size(), 1u);

  // The forced answer serves the first tap only; the second tap gets the server's normal one. A
  // refused send must not start the countdown, or the user would have to wait before trying again.
  server.force("api/send-captcha", {{"result", "5"}, {"description", "发送太频繁"}});
  ASSERT_TRUE(UiDriver::tap(*check->validateView->resendButton));
  idle();
  EXPECT_EQ(toasts().back(), "发送太频繁");
  EXPECT_FALSE(check->validateView->isCounting);
  ASSERT_TRUE(UiDriver::tap(*check->validateView->resendButton));
  idle();
  // The check goes to the old number. The new number is not known at this point.
  EXPECT_EQ(sent("api/send-captcha").back(), (QLDict{{"to", "13800000002"}, {"type", "phone_change_check"}}));
  EXPECT_TRUE(check->validateView->isCounting);
  confirmCode("13800000002");

  // The new number: bind type 1, then kind 2.
  ASSERT_NE(binding(), nullptr);
  EXPECT_EQ(binding()->bindType, 1u);
  EXPECT_EQ(binding()->topBarView->centerTitleLabel().text(), "输入新手机号");
  EXPECT_EQ(binding()->phoneTextField->placeholder(), "输入新的需要绑定的手机号");
  EXPECT_EQ(binding()->topBarView->leftButton().title(), "换绑手机");
  bindNumber("13900000007");
  EXPECT_EQ(sent("api/send-captcha").back()["type"], "phone_change_bind");
  ASSERT_NE(captcha(), nullptr);
  EXPECT_EQ(captcha()->validateType, 2u);
  confirmCode("13900000007");
  EXPECT_EQ(sent("api/phone-bind").back()["type"], "phone_change_bind");
  EXPECT_EQ(bindPosts(), std::vector<std::string>{"13900000007"});
  // The details screen wins over the user centre below it, and the three screens of the flow are
  // dropped in one step.
  EXPECT_EQ(shownScreen(), details.get()) << "back where the binding started";
  EXPECT_EQ(server.control("state")["accounts"]["bob@x.cn"]["mobile"], "13900000007");
}

// With showFromLogin set, the screen owes its opener an answer in both outcomes: a post with the
// number after a binding, and a post without one when the user declines.
TEST_F(PhoneBinding, TheOfferAfterASignInAnswersTheLoginScreen) {
  signIn("amy@x.cn");
  auto bind = std::make_shared<QLBindPhoneViewController>();
  bind->backTitle = "游戏";
  bind->tipsText = "为了账号安全，强烈建议您绑定手机，享受更多服务";
  bind->showFromLogin = true;
  auto login = std::make_shared<QLLoginViewController>();
  showStack({login, bind});
  EXPECT_EQ(bind->topBarView->leftButton().title(), "游戏");
  EXPECT_EQ(UiDriver::findByText("为了账号安全，强烈建议您绑定手机，享受更多服务").size(), 1u);
  bindNumber("13900000003");
  confirmCode("13900000003");
  // Signed in, the stack's second screen is the target: the binding screen.
  EXPECT_EQ(bindPosts(), std::vector<std::string>{"13900000003"});
  EXPECT_EQ(shownScreen(), bind.get());
  // Its back button still answers the opener, without a number.
  hostkit::NotificationCenter::defaultCenter().clearPosted();
  ASSERT_TRUE(tapText("游戏"));
  ASSERT_EQ(posted("QLPhone_bind_success").size(), 1u);
  // The key itself is missing, so a listener can tell a declined offer from a binding by its
  // presence.
  EXPECT_FALSE(posted("QLPhone_bind_success")[0].userInfo.has("newPhoneNumber"));
  EXPECT_EQ(shownScreen(), bind.get()) << "it does not go back itself";
}

// Recovery runs without a signed-in user. The captcha screen is opened directly with the values it
// needs, so the code the earlier screen would have requested has to be sent by the test itself.
TEST_F(PhoneBinding, RecoveryByPhoneEndsAtTheResetAndHome) {
  auto login = std::make_shared<QLLoginViewController>();
  auto code = std::make_shared<QLInputValidateCodeViewController>();
  code->validateType = 0;
  code->mobileNumber = "13800000002";
  code->email = "bob@x.cn";
  code->backTitle = "忘记密码";
  showStack({login, code});
  // Kind 0 counts as soon as it is shown, because it takes the code as already sent, although in
  // this test none has been sent yet.
  EXPECT_TRUE(code->validateView->isCounting);
  EXPECT_EQ(code->topBarView->leftButton().title(), "忘记密码");

  // The mail way is offered with the stored address.
  ASSERT_TRUE(tapText("通过邮箱找回密码"));
  idle();
  auto* mail = dynamic_cast<QLValidateAccountViewController*>(shownScreen());
  ASSERT_NE(mail, nullptr);
  EXPECT_EQ(mail->validateAddress, "bob@x.cn");
  // Back to the captcha screen, which confirmCode expects on top.
  pop();

  // The server sends the code (as the forgotten-password screen had it do).
  sendCaptcha("13800000002", "phone_pwd_back");
  confirmCode("13800000002");
  auto* reset = dynamic_cast<QLChangePassWordViewController*>(shownScreen());
  ASSERT_NE(reset, nullptr);
  EXPECT_EQ(reset->phoneNum, "13800000002");
  EXPECT_EQ(reset->email, "bob@x.cn");
  // Fatal because the next line dereferences it. The token comes from the server's answer to the
  // code and is handed to the reset screen together with the number and the address.
  ASSERT_TRUE(reset->passwordToken);
  EXPECT_EQ(reset->passwordToken->size(), 32u);
  reset->currentPasswordTextField->setText("fresh99");
  reset->repeatPasswordTextField->setText("fresh99");
  ASSERT_TRUE(tapText("确定"));
  idle();
  // The reset goes past the captcha screen to the login screen at the bottom of the stack. Signing
  // in with the new password then shows that the server took the change.
  EXPECT_EQ(shownScreen(), login.get());
  EXPECT_TRUE(signsIn("bob@x.cn", "fresh99"));
}

TEST_F(PhoneBinding, ResendKindsFollowTheFlow) {
  signIn("amy@x.cn");
  struct Kind {
    uint64_t kind;
    const char* number;
    const char* type;
  };
  // Kind 3 is missing because the change of number above already sends its code through this
  // button. Kind 0 uses a number that belongs to an account, the other two a number that is still
  // free.
  const Kind kinds[] = {
      {0, "13800000002", "phone_pwd_back"}, {1, "13900000009", "phone_bind"}, {2, "13900000009", "phone_bind"}};
  // Inside the loop, type is the string from the table and hides the typing helper of the same
  // name.
  for (const auto& [kind, number, type] : kinds) {
    auto code = std::make_shared<QLInputValidateCodeViewController>();
    code->validateType = kind;
    code->mobileNumber = number;
    showStack({std::make_shared<QLUserCenterMainViewController>(), code});
    // Let the countdown run out on the stepped clock, then resend.
    code->validateView->counterNumber = 1;
    // With the counter at 1, a single step ends the countdown, so the test need not wait for the
    // full time. The button has to be free before the tap or the resend would be ignored.
    code->validateView->countDownAction();
    ASSERT_FALSE(code->validateView->isCounting);
    server.control("clear_log");
    ASSERT_TRUE(UiDriver::tap(*code->validateView->resendButton));
    idle();
    EXPECT_EQ(sent("api/send-captcha").back()["type"], type) << kind;
    EXPECT_TRUE(code->validateView->isCounting) << kind;
  }
}

// Which screen is shown after a binding depends on what lies below. The last details screen comes
// first, even under a later user centre, then the user centre. With only a login screen it is the
// second screen when signed in and the bottom one when not.
TEST_F(PhoneBinding, TheReturnTargetFollowsTheStack) {
  struct Case {
    const char* label;
    std::vector<std::shared_ptr<hostkit::ViewController>> below;
    bool signedIn;
    size_t target;  // index in the stack, the binding screen last
  };
  // Each call makes a new screen, so no instance appears in two stacks or twice in one.
  auto login = [] { return std::make_shared<QLLoginViewController>(); };
  auto centre = [] { return std::make_shared<QLUserCenterMainViewController>(); };
  auto details = [] { return std::make_shared<QLUserDetailViewController>(); };
  const Case cases[] = {
      {"user centre", {centre()}, true, 0},
      {"details above the centre", {centre(), details()}, true, 1},
      {"the last details", {details(), centre(), details(), centre()}, true, 2},
      {"login, signed in", {login()}, true, 1},
      {"login, not signed in", {login()}, false, 0},
  };
  for (const auto& c : cases) {
    hostkit::NotificationCenter::defaultCenter().clearPosted();
    // The flag is set directly, without a sign-in at the server, because only the choice of the
    // target is under test.
    platform.isLogin = c.signedIn;
    auto stack = c.below;
    // The binding screen lands at index below.size(), with the captcha screen above it. For the
    // signed-in login case that is index 1, so the target there is the binding screen itself.
    stack.push_back(std::make_shared<QLBindPhoneViewController>());
    auto code = std::make_shared<QLInputValidateCodeViewController>();
    code->validateType = 1;
    code->mobileNumber = "13900000005";
    stack.push_back(code);
    showStack(stack);
    // With the server's answer fixed, any code will do and the account need not exist.
    server.force("api/phone-bind", {{"result", "0"}});
    code->validateView->inputField->setText("123456");
    // Calls the action behind the confirm button directly.
    code->sendValidateCodeAction();
    idle();
    EXPECT_EQ(shownScreen(), stack[c.target].get()) << c.label << ": " << screenName(shownScreen());
    EXPECT_EQ(bindPosts(), std::vector<std::string>{"13900000005"}) << c.label;
  }
}

// A success without a token is still a success for the navigation. The reset screen opens with its
// token unset, where the full recovery above expects 32 characters.
TEST_F(PhoneBinding, ARecoveryAnswerWithoutTokenStillOpensTheReset) {
  auto code = std::make_shared<QLInputValidateCodeViewController>();
  code->validateType = 0;
  code->mobileNumber = "13800000002";
  showStack({std::make_shared<QLLoginViewController>(), code});
  // The raw text is sent as the body unchanged, which allows a data object without the token.
  server.force("api/check-pwd-captcha", {{"raw", R"({"result": "0", "data": {}})"}});
  code->validateView->inputField->setText("123456");
  code->sendValidateCodeAction();
  idle();
  auto* reset = dynamic_cast<QLChangePassWordViewController*>(shownScreen());
  ASSERT_NE(reset, nullptr);
  EXPECT_FALSE(reset->passwordToken);
  EXPECT_EQ(server.requests().back()["listener"], "plain");
}

}  // namespace
