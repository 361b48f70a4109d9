// The help pages and the account retrieval choice: their tips, the routes to
// the self-service screens behind the sign-in gate, and their forms.
#include <gtest/gtest.h>

#include "hostkit/app/Application.h"
#include "hostkit/device/Device.h"
#include "hostkit/ui/input/RotateDriver.h"
#include "hostkit/ui/input/UiDriver.h"
#include "hostkit/ui/text/TextMeasure.h"
#include "platform_sdk/Controller/PasswordViewController/QLForgotPasswordViewController.h"
#include "platform_sdk/Controller/PasswordViewController/QLUserCenterChangePasswordViewController.h"
#include "platform_sdk/Controller/QLBaseViewController.h"
#include "platform_sdk/Controller/ServiceSupport/QLChangeEmailHelpViewController.h"
#include "platform_sdk/Controller/ServiceSupport/QLChangeMobileViewController.h"
#include "platform_sdk/Controller/ServiceSupport/QLChangePasswordHelpViewController.h"
#include "platform_sdk/Controller/ServiceSupport/QLServiceChangePasswordViewController.h"
#include "platform_sdk/Controller/ServiceSupport/RetrieveAccount/QLRetrieveAccountViewController.h"
#include "platform_sdk/Controller/UserCenter/BindPhone/QLInputValidateCodeViewController.h"
#include "platform_sdk/Controller/UserCenter/Login/QLLoginViewController.h"
#include "platform_sdk/Model/User/QLUserInfoManager.h"
#include "platform_sdk/Utils/QLUtility.h"
#include "platform_sdk/quorlaPlatform.h"
#include "tests/platform_sdk/ServiceScreenFixture.h"

namespace {

using hostkit::AttributedTextDriver;

using HelpPages = ServiceScreenTest;

// Each page is opened in turn and its tip read back from the label itself. The driver returns the
// emphasised stretches as separate strings, in text order, so a changed split between plain and
// emphasised text fails here even when the wording is the same.
TEST_F(HelpPages, TipsCarryTheirTextsAndEmphasis) {
  auto menu = std::make_shared<QLServiceChangePasswordViewController>();
  open(menu);
  EXPECT_EQ(AttributedTextDriver::emphasised(*menu->tips.tipsLabel),
            (std::vector<std::string>{"沃岚客服工作人员不会直接修改或索要您的登陆密码！\n",
                                      "如果您需要修改认证邮箱，请务必保证新提交的邮箱处于可用状态，修改邮箱成功后，"
                                      "登陆名将更新为新邮箱。老登陆名将不能使用。认证邮箱一年修改一次"}));
  EXPECT_EQ(menu->topBarView->leftButton().title(), "修改密码");
  EXPECT_DOUBLE_EQ(menu->tips.tipsLabel->frame().y, 192);

  auto mobile = std::make_shared<QLChangeMobileViewController>();
  open(mobile);
  const std::string text = AttributedTextDriver::text(*mobile->tips.tipsLabel);
  // Compared only up to the first line break; the rest of this tip is not pinned.
  EXPECT_EQ(text.substr(0, text.find('\n')), "如果您的认证手机号码可以正常接收短信，建议您通过原手机号码进行自助修改.");
  EXPECT_TRUE(AttributedTextDriver::emphasised(*mobile->tips.tipsLabel).empty());

  auto email = std::make_shared<QLChangeEmailHelpViewController>();
  open(email);
  EXPECT_NE(AttributedTextDriver::text(*email->tips.tipsLabel).find("修改后的邮箱处于\"未认证状态\"，"),
            std::string::npos);
  EXPECT_EQ(AttributedTextDriver::emphasised(*email->tips.tipsLabel),
            std::vector<std::string>{"原始登录名将不能使用。\n认证邮箱一年仅能修改一次。"});
  // Font and paragraph style are read from the attributed string the page keeps, not from the
  // label. The font check covers the first run only.
  const auto& tip = email->tips.tipsAttributedString;
  EXPECT_EQ(tip.runs().front().font, (hostkit::Font{"STHeitiSC-Light", 13}));
  EXPECT_EQ(tip.paragraphStyle().lineSpacing, 5);
  EXPECT_EQ(tip.paragraphStyle().paragraphSpacing, 10);
  EXPECT_EQ(tip.paragraphStyle().headIndent, 10);
  EXPECT_EQ(tip.paragraphStyle().firstLineHeadIndent, 10);
}

// Four pages are laid out upright and again after a turn. Label width, label height, tail indent
// and scroll height all depend on the panel's width, so each has to be worked out anew when the
// tablet turns.
TEST_F(HelpPages, TipPagesReWrapWhenTheTabletTurns) {
  hostkit::DeviceFacts facts = hostkit::Device::shared().facts();
  // The current facts are copied, changed and set as a whole, so the facts not named here keep
  // their values.
  facts.screenWidth = 768;
  facts.screenHeight = 1024;
  facts.idiom = hostkit::InterfaceIdiom::Pad;
  hostkit::Device::shared().setFacts(facts);
  quorlaPlatform::sharedPlatform()->ipadRotate = true;
  hostkit::Application::shared().setStatusBarOrientation(hostkit::InterfaceOrientation::Portrait);
  // Wide characters, so the 64 points the panel loses on turning cost lines.
  hostkit::TextMeasure::setMetric(std::make_shared<hostkit::FixedAdvanceMetric>(40, 18));

  const std::vector<std::shared_ptr<QLBaseViewController>> pages = {
      std::make_shared<QLServiceChangePasswordViewController>(), std::make_shared<QLChangeMobileViewController>(),
      std::make_shared<QLChangeEmailHelpViewController>(), std::make_shared<QLRetrieveAccountViewController>()};
  // The base controller type gives no access to the tips, hence the chain of casts. The last one
  // casts a reference: a page type added to the list but not here throws std::bad_cast instead of
  // handing back a null.
  auto tipsOf = [](QLBaseViewController& page) -> QLTipsBlock& {
    if (auto* p = dynamic_cast<QLServiceChangePasswordViewController*>(&page)) return p->tips;
    if (auto* p = dynamic_cast<QLChangeMobileViewController*>(&page)) return p->tips;
    if (auto* p = dynamic_cast<QLChangeEmailHelpViewController*>(&page)) return p->tips;
    return dynamic_cast<QLRetrieveAccountViewController&>(page).tips;
  };
  for (const auto& page : pages) {
    // The page before this one ended in landscape. Without the reset the next page would open
    // already turned, and its first height would not be the upright one.
    hostkit::Application::shared().setStatusBarOrientation(hostkit::InterfaceOrientation::Portrait);
    open(page);
    std::vector<double> heights;
    // The first pass measures the page as opened; only the second one turns it.
    for (auto turn : {hostkit::InterfaceOrientation::Portrait, hostkit::InterfaceOrientation::LandscapeLeft}) {
      if (turn != hostkit::InterfaceOrientation::Portrait) {
        ASSERT_TRUE(hostkit::RotateDriver::rotate(turn));
      }
      QLTipsBlock& tips = tipsOf(*page);
      const double width = page->topBarView->bounds().width;
      const auto& label = *tips.tipsLabel;
      EXPECT_DOUBLE_EQ(label.frame().width, width);
      // The tail indent is counted from the leading edge, so a right margin of 10 is the width
      // less 10. When turning takes 64 points off the panel, the indent has to drop by 64 too, or
      // the lines would run past the label's edge.
      EXPECT_DOUBLE_EQ(tips.tipsAttributedString.paragraphStyle().tailIndent, width - 10);
      // The expected height is measured afresh from the page's own string at the present width, so
      // the check holds for whatever text a page shows. The 1000 only bounds the measuring.
      const double height = tips.tipsAttributedString.boundingSize({width, 1000}).height;
      EXPECT_DOUBLE_EQ(label.frame().height, height);
      // The scrolled content must reach at least 20 points below the label, otherwise the end of a
      // longer, re-wrapped tip could not be scrolled into view.
      EXPECT_GE(page->backScrollView->contentSize().height, label.frame().y + height + 20);
      heights.push_back(height);
    }
    EXPECT_GT(heights[1], heights[0]) << "a narrower panel, more lines";
  }
}

// The route waits at the login screen and goes on by itself once the sign-in succeeds: details are
// fetched, then the validation screen opens in place of the login.
TEST_F(HelpPages, SelfServiceMobileChangeSignsInThenChecksTheBoundNumber) {
  auto mobile = std::make_shared<QLChangeMobileViewController>();
  open(mobile);
  choose("自助修改手机");
  auto* login = top<QLLoginViewController>();
  ASSERT_NE(login, nullptr);
  EXPECT_TRUE(login->isPushFromSDK);
  EXPECT_EQ(login->topBarView->leftButton().title(), "客服中心");

  // Details of someone else cached before the sign-in are fetched afresh.
  QLUserInfoManager::sharedUserInfo().updateUserInfo(QLDict{{"mobile", ""}});
  signIn("bob@x.cn");
  idle();
  // One request shows that the cached details were passed over. Had they been used, their empty
  // number would have ended in the toast about no bound phone.
  EXPECT_EQ(sent("api/user-info").size(), 1u);
  auto* validate = top<QLInputValidateCodeViewController>();
  ASSERT_NE(validate, nullptr);
  EXPECT_EQ(validate->validateType, 3u);
  EXPECT_EQ(validate->mobileNumber, std::optional<std::string>("13800000002"));
  EXPECT_EQ(validate->backTitle, std::optional<std::string>("修改手机"));
  // The three left are the opener, the help page and the validation screen.
  EXPECT_EQ(depth(), 3u) << "the login screen went";
}

// Cached details are trusted as they stand, even when they hold no number: the first row sends no
// request and toasts at once. An empty object counts as nothing cached, so the last two rows cost
// one request each, and its answer decides between the validation screen and the toast.
TEST_F(HelpPages, SignedInMobileChangeUsesCachedDetailsOrFetchesThem) {
  const struct {
    const char* account;
    QLDict cached;
    size_t requests;
    bool validates;
    std::vector<std::string> toasts;
  } cases[] = {
      {"amy@x.cn", QLDict{{"email", "amy@x.cn"}}, 0, false, {"您还没有绑定手机"}},
      {"bob@x.cn", QLDict{{"mobile", "13800000002"}}, 0, true, {}},
      {"bob@x.cn", QLDict::object(), 1, true, {}},
      {"amy@x.cn", QLDict::object(), 1, false, {"您还没有绑定手机"}},
  };
  for (const auto& c : cases) {
    signIn(c.account);
    // Toasts and the server's log pile up across rows; both are emptied so that each row's counts
    // are its own.
    QLUtility::shownToasts().clear();
    server.control("clear_log");
    // Set after the sign-in, so that the row's details are the ones in force when the button is
    // chosen.
    QLUserInfoManager::sharedUserInfo().updateUserInfo(c.cached);
    auto mobile = std::make_shared<QLChangeMobileViewController>();
    open(mobile);
    choose("自助修改手机");
    EXPECT_EQ(sent("api/user-info").size(), c.requests) << c.account << " " << c.cached.dump();
    // The lookup gives null when the top screen is of another type, which makes it serve as the
    // yes-or-no answer here.
    EXPECT_EQ(top<QLInputValidateCodeViewController>() != nullptr, c.validates) << c.cached.dump();
    EXPECT_EQ(toasts(), c.toasts) << c.cached.dump();
  }
}

// A refusal with a description shows that text unchanged, while a dropped answer has none and
// stays silent. Either way the page remains on top and its list of running requests ends up empty,
// so a failed request must be taken off the list just like a successful one.
TEST_F(HelpPages, AFailedDetailsRequestToastsItsDescriptionOrNothing) {
  signIn("bob@x.cn");
  const std::pair<QLDict, std::vector<std::string>> cases[] = {
      {QLDict{{"result", "97"}, {"description", "登录已过期"}}, {"登录已过期"}},
      {QLDict{{"drop", true}}, {}},
  };
  for (const auto& [force, expected] : cases) {
    QLUtility::shownToasts().clear();
    server.force("api/user-info", force);
    auto mobile = std::make_shared<QLChangeMobileViewController>();
    open(mobile);
    choose("自助修改手机");
    EXPECT_EQ(shownScreen(), mobile.get());
    EXPECT_EQ(toasts(), expected);
    EXPECT_TRUE(mobile->requestArray.empty());
  }
}

// No sign-in takes place in this test: the manual route looks only for a number in the shared user
// details. Without one it stops before any form is requested.
TEST_F(HelpPages, ManualMobileChangeNeedsABoundNumber) {
  auto mobile = std::make_shared<QLChangeMobileViewController>();
  open(mobile);
  choose("人工修改手机");
  EXPECT_EQ(toasts(), std::vector<std::string>{"您还没有绑定手机"});
  EXPECT_TRUE(formRequests().empty());
  EXPECT_EQ(shownScreen(), mobile.get());

  // The page stays open while the details change, so the second choice succeeds only if the number
  // is looked up at each tap and not once on opening.
  QLUserInfoManager::sharedUserInfo().updateUserInfo(QLDict{{"mobile", "13800000002"}});
  choose("人工修改手机");
  // Each manual request has its own form number: 1 for retrieving an account, 2 for the phone and
  // 3 for the e-mail address.
  expectForm("2", "修改手机");
}

// One controller class serves both steps. Left at its default type it shows the explanation; with
// type 1 it shows the confirmation, under another title and with no emphasised text.
TEST_F(HelpPages, TheEmailExplanationLeadsThroughTheConfirmationToFormThree) {
  auto email = std::make_shared<QLChangeEmailHelpViewController>();
  open(email);
  EXPECT_EQ(email->topBarView->centerTitleLabel().text(), "如何修改邮箱");
  EXPECT_EQ(email->topBarView->leftButton().title(), "客服中心");
  choose("我已确认，申请修改认证邮箱");
  // The lookup goes by class, and the explanation page would match it as well. Only the type and
  // title checks below prove that a second screen was opened.
  auto* confirm = top<QLChangeEmailHelpViewController>();
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->changEmailType, 1u);
  EXPECT_EQ(confirm->topBarView->centerTitleLabel().text(), "修改邮箱确认");
  EXPECT_EQ(confirm->topBarView->leftButton().title(), "返回");
  EXPECT_TRUE(AttributedTextDriver::emphasised(*confirm->tips.tipsLabel).empty());
  choose("我已阅读上述信息，申请修改邮箱");
  expectForm("3", "修改邮箱");
}

// From this menu the e-mail choice skips the explanation and opens the confirmation directly. Its
// back button then reads differently from the one reached through the explanation, so the title
// depends on where the page was opened from.
TEST_F(HelpPages, TheManualChangeMenuOpensBothHelpPages) {
  auto menu = std::make_shared<QLServiceChangePasswordViewController>();
  open(menu);
  choose("修改认证手机");
  ASSERT_NE(top<QLChangeMobileViewController>(), nullptr);
  EXPECT_EQ(top<QLChangeMobileViewController>()->topBarView->leftButton().title(), "修改密码");
  pop();
  choose("修改认证邮箱");
  auto* confirm = top<QLChangeEmailHelpViewController>();
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->changEmailType, 1u);
  EXPECT_EQ(confirm->topBarView->centerTitleLabel().text(), "修改邮箱确认");
  EXPECT_EQ(confirm->topBarView->leftButton().title(), "客服中心");
}

// Three routes leave the same page, and each pop returns to it so that the next button can be
// found. The route by old password is tried twice: first through the login screen, then with the
// sign-in already made.
TEST_F(HelpPages, PasswordHelpRoutes) {
  auto help = std::make_shared<QLChangePasswordHelpViewController>();
  open(help);
  EXPECT_EQ(help->topBarView->leftButton().title(), "客服中心");
  choose("自助修改密码");
  ASSERT_NE(top<QLForgotPasswordViewController>(), nullptr);
  EXPECT_EQ(top<QLForgotPasswordViewController>()->backTitle, std::optional<std::string>("返回"));
  pop();
  choose("申请人工修改邮箱/手机");
  ASSERT_NE(top<QLServiceChangePasswordViewController>(), nullptr);
  pop();

  choose("原始密码修改密码");
  auto* login = top<QLLoginViewController>();
  ASSERT_NE(login, nullptr);
  EXPECT_EQ(login->topBarView->leftButton().title(), "修改密码");
  signIn("amy@x.cn");
  idle();
  ASSERT_NE(top<QLUserCenterChangePasswordViewController>(), nullptr);
  EXPECT_EQ(top<QLUserCenterChangePasswordViewController>()->backTitle, std::optional<std::string>("返回"));
  pop();
  // Signed in now: straight through.
  choose("原始密码修改密码");
  EXPECT_NE(top<QLUserCenterChangePasswordViewController>(), nullptr);
  // Opener, help page and password screen: no login screen was put in between the second time.
  EXPECT_EQ(depth(), 3u);
}

// The same button is pressed twice. The refused form leaves the page where it is and toasts the
// server's message; the second press gets the ordinary answer and opens the form.
TEST_F(HelpPages, RetrievalOpensFormOneOrToastsTheRefusal) {
  auto retrieve = std::make_shared<QLRetrieveAccountViewController>();
  open(retrieve);
  EXPECT_EQ(retrieve->topBarView->centerTitleLabel().text(), "找回账号");
  EXPECT_EQ(retrieve->topBarView->leftButton().title(), "登录");
  EXPECT_DOUBLE_EQ(retrieve->tips.tipsLabel->frame().y, 148);

  // Holds for a single form request, which is why the second press needs no undoing of it.
  answerNextForm(R"({"result": false, "errMsg": "暂不受理"})");
  choose("人工找回账号");
  EXPECT_EQ(shownScreen(), retrieve.get());
  EXPECT_EQ(toasts(), std::vector<std::string>{"暂不受理"});
  // Drops the refused request from the log, leaving only the second one for the form check.
  server.control("clear_log");
  choose("人工找回账号");
  expectForm("1", "找回账号");
  // Closes the form and lands on the retrieval page. The next choice is that page's own back
  // button, which leads to the opener.
  choose("返回");
  EXPECT_EQ(shownScreen(), retrieve.get());
  choose("登录");
  EXPECT_EQ(shownScreen(), opener.get());
}

}  // namespace
