// The registration screen against the local account server: the checks by
// mode, the request's path and fields, the replies, the remembered list.
#include <gtest/gtest.h>

#include "hostkit/app/RunLoop.h"
#include "hostkit/ui/input/InputDriver.h"
#include "hostkit/ui/input/Keyboard.h"
#include "hostkit/ui/input/UiDriver.h"
#include "platform_sdk/Controller/UserCenter/Login/QLAgreementViewController.h"
#include "platform_sdk/Controller/UserCenter/Login/QLLoginViewController.h"
#include "platform_sdk/Controller/UserCenter/Login/QLRegisterViewController.h"
#include "platform_sdk/Model/AccountSelector/QLAccountSelector.h"
#include "platform_sdk/Model/User/QLUser.h"
#include "platform_sdk/Model/User/QLUserNameList.h"
#include "tests/platform_sdk/ScreenFixture.h"
#include "tests/support/hostkit/SteppedClock.h"

namespace {

using hostkit::UiDriver;

// Each test opens the registration screen over the login screen, so going back has somewhere to
// land, and checks both what the user sees and what the server logged.
class Register : public ScreenTest {
 protected:
  // kestrumPID is set before showStack, so whatever the screen reads while it appears already sees
  // it. The screen is at rest on return, because showStack ends in idle().
  std::shared_ptr<QLRegisterViewController> open(const std::optional<std::string>& kestrumPID = std::nullopt) {
    auto screen = std::make_shared<QLRegisterViewController>();
    screen->kestrumPID = kestrumPID;
    showStack({login, screen});
    return screen;
  }
  // Writes all four fields each time, so a case that leaves out the name and number also clears
  // what the case before it put there.
  static void fill(QLRegisterViewController& screen, const std::string& account, const std::string& password,
                   const std::string& name = "", const std::string& number = "") {
    screen.accountTextField->setText(account);
    screen.passWordTextField->setText(password);
    screen.tureNameTextField->setText(name);
    screen.zhengJianNumTextField->setText(number);
  }
  // A trial account (a pid without a name) is signed in.
  static void signInTrial() {
    QLUser::sharedPlatform().setUserLoginDicObject("ptrial", QLUser::kPid);
    QLUser::sharedPlatform().saveDicInKeychain();
  }

  // Held by the fixture so that a test can compare shownScreen() with it after going back.
  std::shared_ptr<QLLoginViewController> login = std::make_shared<QLLoginViewController>();
};

TEST_F(Register, InputRulesByMode) {
  struct Case {
    bool trueRegister;
    std::string account, password, name, number, toast;
  };
  // Each row breaks one rule, so the toast does not depend on the order of the checks. With the
  // flag off, name and number may be empty but are still checked once filled: "Zhang" is refused.
  // The 16 digits fall between the accepted lengths of 15 and 18.
  const Case cases[] = {
      {false, "", "secret1", "", "", "请输入账号"},
      {false, "new", "secret1", "", "", "请输入正确的邮箱"},
      {false, "new@x.cn", "", "", "", "请输入密码"},
      {false, "new@x.cn", "abc", "", "", "密码不能少于6位"},
      {false, "new@x.cn", "secret 1", "", "", "密码不能含有空格"},
      {false, "new@x.cn", "secret1", "Zhang", "", "请输入中文姓名"},
      {false, "new@x.cn", "secret1", "", "1234567890123456", "请输入有效的身份证号码"},
      {true, "new@x.cn", "secret1", "", "110105194912310021", "请输入中文姓名"},
      {true, "new@x.cn", "secret1", "Zhang", "110105194912310021", "请输入中文姓名"},
      {true, "new@x.cn", "secret1", "张", "", "请输入有效的身份证号码"},
      {true, "new@x.cn", "secret1", "张", "1234567890123456", "请输入有效的身份证号码"},
  };
  auto screen = open();
  for (const auto& c : cases) {
    // The flag changes while the same screen stays open, so the rules have to follow its value at
    // the tap, not the one at opening.
    platform.isTrueRegister = c.trueRegister;
    fill(*screen, c.account, c.password, c.name, c.number);
    ASSERT_TRUE(UiDriver::tap(*screen->registerButton));
    EXPECT_EQ(toasts().back(), c.toast) << c.account << "/" << c.password << "/" << c.name << "/" << c.number;
  }
  // SetUp clears the server's log after configuring it, so an entry here could only come from one
  // of the taps.
  EXPECT_TRUE(server.paths().empty()) << "nothing is sent";
}

TEST_F(Register, WhatIsSentByMode) {
  struct Case {
    bool trueRegister;
    std::string name, number;
  };
  // Without the requirement empty ones pass; with it one Chinese character,
  // 15 digits, or 17 digits and an x do.
  const Case cases[] = {{false, "", ""}, {true, "张", "110105491231002"}, {true, "张三", "11010519491231002x"}};
  int n = 0;
  for (const auto& c : cases) {
    platform.isTrueRegister = c.trueRegister;
    auto screen = open();
    const std::string account = "n" + std::to_string(++n) + "@x.cn";
    fill(*screen, account, "secret1", c.name, c.number);
    // The forced refusal keeps the row from succeeding: a success would sign the account in and
    // close the window, and the next row would start from that state.
    server.force("api/do-regist", {{"result", "5"}, {"description", "稍后"}});
    ASSERT_TRUE(UiDriver::tap(*screen->registerButton));
    idle();
    // Whole forms are compared, so an extra field such as quick_pid would fail too. An empty name
    // or number is still sent, as an empty string.
    EXPECT_EQ(sent("api/do-regist").back(), (QLDict{{"username", account},
                                                    {"password", "secret1"},
                                                    {"truename", c.name},
                                                    {"idcard", c.number},
                                                    {"idtype", "1"}}));
    EXPECT_EQ(server.requests().back()["listener"], "tls");
  }
}

TEST_F(Register, SuccessSignsInRemembersOnceAndCloses) {
  auto screen = open();
  EXPECT_EQ(screen->topBarView->leftButton().title(), "登录");
  EXPECT_TRUE(screen->passWordTextField->isSecure()) << "the password starts hidden";
  EXPECT_FALSE(screen->switchButton->isOn());
  ASSERT_TRUE(UiDriver::tap(*screen->switchButton));
  EXPECT_FALSE(screen->passWordTextField->isSecure());
  // The name is in the list before the registration adds it again, which is what makes the single
  // entry checked below meaningful.
  QLUserNameList::remember("new@x.cn");
  fill(*screen, "new@x.cn", "secret1");
  screen->zhengJianNumTextField->becomeFirstResponder();
  screen->zhengJianNumTextField->pressReturn();  // the return key registers too
  idle();
  // One request shows that a single press of return registers once, with no second send from the
  // field losing the keyboard.
  ASSERT_EQ(sent("api/do-regist").size(), 1u);
  EXPECT_EQ(toasts().back(), "注册成功");
  EXPECT_EQ(posted("QLLogin_success").size(), 1u);
  EXPECT_EQ(QLUser::sharedPlatform().username, "new@x.cn");
  // The platform's user in memory was checked above; this reads the saved record, which has to
  // agree with it.
  EXPECT_EQ(storedRecord()[QLUser::kUsername], "new@x.cn");
  EXPECT_EQ(QLUserNameList::load(), QLDict::parse(R"([{"username": "new@x.cn"}])")) << "held once";
  EXPECT_FALSE(sdkWindowShown());
}

TEST_F(Register, ARealNameGivenWithTheRegistrationLeavesTheCentreWithoutItsRealNameNotice) {
  auto screen = open();
  fill(*screen, "named@x.cn", "secret1", "张三", "110105194912310021");
  ASSERT_TRUE(UiDriver::tap(*screen->registerButton));
  idle();
  // Without a signed-in user the absence of the two notices would prove nothing, so the test stops
  // here if the registration failed.
  ASSERT_EQ(QLUser::sharedPlatform().username, "named@x.cn");
  platform.pushToUserCenter();
  idle();
  EXPECT_TRUE(UiDriver::findByText("您的账号尚未进行实名制注册，请点击此处进行注册").empty());
  EXPECT_TRUE(UiDriver::findByText("您的账号实名制注册验证未通过，请点击此处重新注册").empty());
}

TEST_F(Register, RefusalsShowTheInnerOrOuterWordAndKeepTheForm) {
  struct Case {
    std::optional<QLDict> forced;
    std::string toast;
  };
  // A refusal can sit in the outer result or, under an outer 0, in data. Each level shows its own
  // description, or the general busy message when it has none. The outer 0 counts as success both
  // as the string "0" and as a number, so in the last two rows the inner "8" decides.
  const Case cases[] = {
      {std::nullopt, "用户名已存在"},  // the server's own nested refusal
      {QLDict{{"raw", R"({"result": "3"})"}}, "网络繁忙，请稍后再试"},
      {QLDict{{"result", "3"}, {"description", "服务器维护"}}, "服务器维护"},
      {QLDict{{"raw", R"({"result": "0", "data": {"result": "8"}})"}}, "网络繁忙，请稍后再试"},
      {QLDict{{"raw", R"({"result": 0, "data": {"result": "8", "description": "邮箱已被占用"}})"}}, "邮箱已被占用"},
  };
  auto screen = open();
  for (const auto& c : cases) {
    if (c.forced) server.force("api/do-regist", *c.forced);
    fill(*screen, "amy@x.cn", "secret1");
    ASSERT_TRUE(UiDriver::tap(*screen->registerButton));
    idle();
    EXPECT_EQ(toasts().back(), c.toast);
    EXPECT_EQ(shownScreen(), screen.get());
    EXPECT_EQ(screen->accountTextField->text(), "amy@x.cn") << "the form keeps its content";
  }
  // No reply: no word, nothing saved, the indicator gone.
  server.force("api/do-regist", {{"drop", true}});
  // The last refusal is still at the end of the list, so only the count can show that no new toast
  // came.
  const size_t before = toasts().size();
  fill(*screen, "quiet@x.cn", "secret1");
  ASSERT_TRUE(UiDriver::tap(*screen->registerButton));
  idle();
  EXPECT_EQ(toasts().size(), before);
  EXPECT_TRUE(posted("QLLogin_success").empty());
  // A loading indicator left in place would take the touches over the button, so a tappable button
  // also shows that it is gone.
  EXPECT_TRUE(UiDriver::isTappable(*screen->registerButton));
}

TEST_F(Register, PidsAndBindModeChooseFieldsAndPath) {
  struct Case {
    bool trial;
    std::optional<std::string> kestrumPID;
    bool bind;
    std::optional<std::string> quickPid;
    bool oldQuick;
  };
  // A kestrumPID of two or more characters is sent as quick_pid and brings is_old_quick with it.
  // Otherwise the trial's pid is sent without that mark, or no pid at all: "a" gives "ptrial" with
  // a trial and nothing without one.
  const Case cases[] = {
      {false, std::nullopt, false, std::nullopt, false},
      {true, std::nullopt, false, "ptrial", false},
      {true, "ab", false, "ab", true},      // the game's pid wins over the trial's
      {true, "a", false, "ptrial", false},  // one character is no pid
      {false, "a", false, std::nullopt, false},
      {false, "old-7", true, "old-7", true},
  };
  for (const auto& c : cases) {
    // The pid is removed from both the dictionary and the saved record, or the trial of the fourth
    // row would still supply "ptrial" in the fifth, which expects none.
    QLUser::sharedPlatform().removeUserLoginDicObjectForKey(QLUser::kPid);
    QLUser::sharedPlatform().saveDicInKeychain();
    if (c.trial) signInTrial();
    platform.isAccountBind = c.bind;
    auto screen = open(c.kestrumPID);
    // Bind mode changes the path, so the forced refusal has to be set on the same path the screen
    // will use.
    const std::string path = c.bind ? "vesk/do-regist" : "api/do-regist";
    fill(*screen, "k@x.cn", "secret1");
    server.force(path, {{"result", "5"}, {"description", "稍后"}});
    ASSERT_TRUE(UiDriver::tap(*screen->registerButton));
    idle();
    const std::vector<QLDict> bodies = sent(path);
    ASSERT_FALSE(bodies.empty());
    const QLDict body = bodies.back();
    const std::string label = std::string(c.trial ? "trial " : "") + c.kestrumPID.value_or("-");
    // A missing field becomes nullopt, which keeps "not sent" apart from "sent empty".
    EXPECT_EQ(body.contains("quick_pid") ? std::optional<std::string>(body["quick_pid"]) : std::nullopt, c.quickPid)
        << label;
    EXPECT_EQ(body.contains("is_old_quick"), c.oldQuick) << label;
    if (c.oldQuick) {
      EXPECT_EQ(body["is_old_quick"], "true");
    }
  }
  // Bind mode still asks for an address.
  auto screen = open();
  // The last row left isAccountBind on, so this screen is in bind mode without setting it again.
  fill(*screen, "plain", "secret1");
  ASSERT_TRUE(UiDriver::tap(*screen->registerButton));
  EXPECT_EQ(toasts().back(), "请输入正确的邮箱");
}

TEST_F(Register, BackGoesToLoginOrClosesForATrial) {
  open();
  ASSERT_TRUE(tapText("登录"));
  idle();
  EXPECT_EQ(shownScreen(), login.get());
  EXPECT_TRUE(posted("QLClose_window").empty());

  // The trial is signed in before the screen opens; the left button then reads 游戏 instead of 登录,
  // and tapping it closes the window rather than going back to login.
  signInTrial();
  auto trial = open();
  ASSERT_TRUE(tapText("游戏"));
  idle();
  EXPECT_EQ(posted("QLClose_window").size(), 1u);
  EXPECT_FALSE(sdkWindowShown());
}

TEST_F(Register, AScreenSentBackWithinItsSlideInNeitherTakesTheKeyboardNorKeepsEscape) {
  testsupport::SteppedClock clock;
  for (bool animated : {true, false}) {
    SCOPED_TRACE(animated ? "sent back sliding" : "sent back at once");
    // Each round gets a fresh login screen and stack, so the second way of going back starts from
    // the same state as the first.
    login = std::make_shared<QLLoginViewController>();
    showStack({login});
    ASSERT_TRUE(tapText("注册"));
    // The shared pointer keeps the screen alive after it is popped, so its view can still be
    // examined below.
    auto screen = std::dynamic_pointer_cast<QLRegisterViewController>(navigation()->viewControllers().back());
    ASSERT_NE(screen, nullptr);
    // Five refreshes at 60 a second are about 0.08 s.
    hostkit::RunLoop::main().stepRefreshes(5);
    navigation()->popViewController(animated);  // back before it has slid in
    int keyboardFrames = 0;
    // Half a second is looked at frame by frame, because a keyboard taken and given up again would
    // not show in the checks after idle().
    for (int frame = 0; frame < 30; ++frame) {
      hostkit::RunLoop::main().stepRefreshes(1);
      if (hostkit::Responder::firstResponder()) ++keyboardFrames;
    }
    EXPECT_EQ(keyboardFrames, 0) << "frames in which the leaving screen held the keyboard";
    idle();
    EXPECT_EQ(shownScreen(), login.get());
    EXPECT_EQ(screen->view()->superview(), nullptr);
    EXPECT_EQ(hostkit::Responder::firstResponder(), nullptr) << "the gone screen's account field took it";
    EXPECT_FALSE(hostkit::Keyboard::shared().isVisible());
    EXPECT_FALSE(hostkit::KeyboardDriver::press(hostkit::EditingKey::Escape)) << "no field is being edited";
  }
}

TEST_F(Register, FieldsKeepTheirLimitsAndTheAccountGoesLowerCase) {
  auto screen = open();
  // Each field takes its limit and not one character (or paste) more.
  const std::pair<hostkit::TextField*, std::string> limits[] = {
      {screen->tureNameTextField.get(), "一二三四五六七八"},
      {screen->zhengJianNumTextField.get(), "123456789012345678"},
      {screen->passWordTextField.get(), "abcdefghijklmnopqr"},
      {screen->accountTextField.get(), std::string(40, 'a') + "@example.c"}};
  // The limits are 8 characters for the name, 18 for the number, 18 for the password and 50 for
  // the account: 40 letters and the ten of "@example.c".
  for (const auto& [field, full] : limits) {
    // The content shifted for a lower field leaves the top rows under the
    // header: the keyboard is put away first, as a person would.
    screen->hiddenKeyBoard();
    idle();
    field->setText("");
    // Text one character too long is refused whole and not cut to fit, so the field stays empty.
    type(*field, full + "x");
    EXPECT_EQ(field->text(), "") << full;
    ASSERT_TRUE(type(*field, full));
    type(*field, "9");
    EXPECT_EQ(field->text(), full);
  }
  screen->accountTextField->setText("");
  type(*screen->accountTextField, "New@X.cn");
  screen->accountTextField->pressReturn();
  EXPECT_TRUE(screen->passWordTextField->isFirstResponder()) << "return moves on";
  EXPECT_EQ(screen->accountTextField->text(), "new@x.cn");
  screen->passWordTextField->pressReturn();
  EXPECT_TRUE(screen->tureNameTextField->isFirstResponder());
  // Return in the name field ends the editing and sends nothing, unlike return in the number
  // field, which registers.
  screen->tureNameTextField->pressReturn();
  EXPECT_FALSE(screen->tureNameTextField->isFirstResponder());
  EXPECT_TRUE(server.paths().empty());
}

TEST_F(Register, TheDocumentSheetKeepsTheOnlyType) {
  auto screen = open();
  EXPECT_FALSE(screen->zhengJianTextField->isUserInteractionEnabled());
  EXPECT_EQ(screen->zhengJianTextField->text(), "身份证");
  ASSERT_TRUE(UiDriver::tap(*screen->zhengjianTypeButton));
  ASSERT_NE(screen->zhengjianSelector, nullptr);
  EXPECT_EQ(screen->zhengjianSelector->backView->frame().x, 20);
  // The sheet leaves 20 on either side, so a bar 320 wide gives a sheet of 280.
  EXPECT_EQ(screen->zhengjianSelector->backView->frame().width, screen->topBarView->bounds().width - 40);
  idle();
  // Choosing the first row leaves both the text and the tag 0 as they were.
  ASSERT_TRUE(screen->zhengjianSelector->accountTable->tapRow({0, 0}));
  EXPECT_EQ(screen->zhengJianTextField->text(), "身份证");
  EXPECT_EQ(screen->zhengJianTextTag, 0u);
}

TEST_F(Register, AgreementLinksOpenTheirPages) {
  auto screen = open();
  EXPECT_EQ(screen->topBarView->centerTitleLabel().text(), "注册沃岚账号");
  const std::pair<std::string, std::string> links[] = {{"注册即代表同意沃岚游戏服务协议", "server_agreement"},
                                                       {"《用户隐私和保护协议》", "privacy_agreement"}};
  for (const auto& [link, type] : links) {
    screen->backScrollView->scrollBy(0, 1000);  // the links lie at the foot
    ASSERT_TRUE(tapText(link));
    idle();
    auto* page = dynamic_cast<QLAgreementViewController*>(shownScreen());
    ASSERT_NE(page, nullptr);
    // Both links open the same class of page, so the type is what tells them apart.
    EXPECT_EQ(page->agreementType, type);
    ASSERT_TRUE(tapText("返回"));
    idle();
    EXPECT_EQ(shownScreen(), screen.get());
  }
}

TEST_F(Register, WithoutThePlatformsNameNoLinks) {
  // Set before open(), since the title and the links are already decided by the time the screen is
  // shown.
  platform.isShowQL = false;
  auto screen = open();
  EXPECT_EQ(screen->topBarView->centerTitleLabel().text(), "注册账号");
  EXPECT_EQ(screen->agreementButton, nullptr);
  EXPECT_TRUE(UiDriver::findByText("《用户隐私和保护协议》").empty());
}

}  // namespace
