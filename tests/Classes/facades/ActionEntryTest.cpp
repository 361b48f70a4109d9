/*
 * Drives the facade's doAction with JSON requests and checks what comes back by each route: the
 * returned string, the script callback, the log and the simulated screen. Dialog actions return an
 * empty string at once, and their real answer reaches the callback after a button press.
 * FacadeTest supplies the root window, the callback recorder and the list of exit codes, so each
 * test only sends requests and looks at the results.
 */
#include <gtest/gtest.h>

#include "Classes/VLMBProgressHUD.h"
#include "hostkit/device/DeviceIdentity.h"
#include "hostkit/device/Identifiers.h"
#include "hostkit/foundation/UrlOpener.h"
#include "hostkit/ui/input/UiDriver.h"
#include "hostkit/ui/views/RootWindow.h"
#include "hostkit/ui/views/WebView.h"
#include "tests/Classes/facades/FacadeFixture.h"

namespace {

using hostkit::UiDriver;
using ActionEntryTest = FacadeTest;

// Separates two kinds of refusal: text that is not a JSON object gives an empty string, while an
// object with a missing or unknown action gives "NOT FOUND".
TEST_F(ActionEntryTest, BadRequestsAnswerEmptyAndUnknownOnesGoToTheBridge) {
  EXPECT_EQ(doAction(R"(["PlatformToolLogin"])"), "");
  EXPECT_EQ(doAction("no json"), "");
  EXPECT_TRUE(log.contains("PlatformTool::doAction no json")) << "still logged";
  EXPECT_EQ(doAction(R"({"component":"account"})"), "NOT FOUND");
  // One letter longer than the real action, so a match on the prefix alone would end the game
  // here.
  EXPECT_EQ(doAction(R"({"action":"PlatformToolExitGameX"})"), "NOT FOUND");
  EXPECT_TRUE(exits.empty()) << "only the listed action ends the game";
  EXPECT_EQ(doAction(R"({"action":"PlatformToolExitGame"})"), "");
  // The fixture's hook records the exit code 0 instead of letting the process end.
  EXPECT_EQ(exits, std::vector<int>{0});
}

TEST_F(ActionEntryTest, TheLogCopyHidesKeysAndPasswords) {
  // The colons are spaced in three ways, so blanking that expects one fixed layout would let a
  // value through.
  doAction(R"({"action":"x","app_key" : "AK-1","password":"pw0","password1":"pw1","password2" :"pw2"})");
  for (const char* secret : {"AK-1", "pw0", "pw1", "pw2"}) EXPECT_FALSE(log.contains(secret)) << secret;
  // The value is emptied in place, while the key and the spacing around its colon stay as they
  // were sent.
  EXPECT_TRUE(log.contains(R"("app_key" : "")"));
}

TEST_F(ActionEntryTest, LoginDialogAnswersByButtonTitle) {
  EXPECT_EQ(doAction(R"({"action":"PlatformToolLogin","username":"a@b.c","password":"pw"})"), "");
  // The cast fails for any other kind of alert, so the assertion after it must come before the
  // fields are used.
  auto alert = std::dynamic_pointer_cast<hostkit::TextFieldAlertView>(UiDriver::topAlert());
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title(), "登录");
  EXPECT_FALSE(alert->message().has_value());
  EXPECT_EQ(alert->buttons(), (std::vector<std::string>{"取消", "登录", "注册"}));
  EXPECT_EQ(alert->label(0), "邮箱");
  EXPECT_EQ(alert->label(1), "密码");
  hostkit::TextField* email = alert->textField(0);
  hostkit::TextField* password = alert->textField(1);
  EXPECT_EQ(email->text(), "a@b.c");
  EXPECT_EQ(email->keyboardType(), hostkit::KeyboardType::EmailAddress);
  EXPECT_FALSE(email->autocapitalizes() || email->autocorrects());
  EXPECT_TRUE(password->isSecure());
  EXPECT_EQ(password->returnKey(), hostkit::ReturnKey::Done);
  EXPECT_FALSE(password->isFirstResponder()) << "the keyboard stays hidden on show";

  // Typing adds to the prefilled text: "pw" and "X" give the "pwX" expected in the answer. The
  // line break sent next stands for the return key and does not become part of the password.
  UiDriver::typeInto(*password, "X");
  UiDriver::typeInto(*password, "\n");
  EXPECT_FALSE(password->isFirstResponder()) << "return closes the keyboard";
  ASSERT_TRUE(UiDriver::pressAlertButton("登录"));
  BridgeMap answer = lastCallback();
  EXPECT_EQ(answer, BridgeMap::parse(R"({"action":"VLAlertViewController","callback_no_delay":"1",
      "key":"btn_login_ok","login_username":"a@b.c","login_password":"pwX"})"));
  EXPECT_FALSE(log.contains("pwX")) << "the logged answer blanks the password";

  // Without a user name in the request the field starts empty; nothing is carried over from the
  // dialog before.
  doAction(R"({"action":"PlatformToolLogin"})");
  EXPECT_EQ(UiDriver::topAlert()->textField(0)->text(), "");
  UiDriver::pressAlertButton("注册");
  EXPECT_EQ(lastCallback(), BridgeMap::parse(
      R"({"action":"VLAlertViewController","callback_no_delay":"1","key":"btn_open_register_dialog"})"));

  doAction(R"({"action":"PlatformToolLogin","username":5})");
  EXPECT_EQ(UiDriver::topAlert()->textField(0)->text(), "") << "a number is no user name";
  // Button 0 is the cancel button. It still calls back, but the answer has no "key" entry, which
  // is how a script tells it from the other two.
  UiDriver::pressAlertButton(0);
  EXPECT_EQ(lastCallback(), BridgeMap::parse(R"({"action":"VLAlertViewController","callback_no_delay":"1"})"));
  // One callback for each of the three dialogs: login, register and cancel.
  EXPECT_EQ(callbacks().size(), 3u);
}

TEST_F(ActionEntryTest, RegistrationDialogSendsItsThreeFields) {
  doAction(R"({"action":"PlatformToolRegister","username":"u","password1":"p1","password2":"p2"})");
  auto alert = std::dynamic_pointer_cast<hostkit::TextFieldAlertView>(UiDriver::topAlert());
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title(), "注册");
  EXPECT_EQ(alert->buttons(), (std::vector<std::string>{"取消", "注册"}));
  EXPECT_EQ(alert->label(2), "确认密码");
  EXPECT_TRUE(alert->textField(1)->isSecure() && alert->textField(2)->isSecure());
  EXPECT_EQ(alert->textField(2)->returnKey(), hostkit::ReturnKey::Done);
  // The fields are left as prefilled, so the answer must return the request's own values under the
  // names used for registration.
  UiDriver::pressAlertButton("注册");
  EXPECT_EQ(lastCallback(), BridgeMap::parse(R"({"action":"VLAlertViewController","callback_no_delay":"1",
      "key":"btn_register_ok","register_name":"u","register_password1":"p1","register_password2":"p2"})"));
  // The value is in the request as well as in the answer, so neither may reach the log unblanked.
  // The quotes make the search match a whole JSON value.
  EXPECT_FALSE(log.contains("\"p2\""));
}

TEST_F(ActionEntryTest, LoadingUrlsAndIdentifiers) {
  doAction(R"({"action":"BasePlatformToolShowLoading","style":3})");
  VLMBProgressHUD* hud = VLMBProgressHUD::getInstance();
  // Stops the test here if the action made no indicator, as the next lines dereference it.
  ASSERT_TRUE(hud);
  EXPECT_TRUE(hud->indicatorView().isShown());
  // Style 0 hides the indicator that style 3 showed, and does so with animation.
  doAction(R"({"action":"BasePlatformToolShowLoading","style":0})");
  EXPECT_FALSE(hud->indicatorView().isShown());
  EXPECT_TRUE(hud->indicatorView().lastChangeAnimated());

  // Empties the record first, so that the comparison covers just the three calls below. The
  // missing and the numeric url must open nothing, which leaves one entry.
  hostkit::clearOpenedURLs();
  doAction(R"({"action":"BasePlatformToolOpenURL"})");
  doAction(R"({"action":"BasePlatformToolOpenURL","url":7})");
  doAction(R"({"action":"BasePlatformToolOpenURL","url":"https://example.com/"})");
  EXPECT_EQ(hostkit::openedURLs(), std::vector<std::string>{"https://example.com/"});

  auto& ids = hostkit::Identifiers::current();
  ids.advertisingIdentifier = "AD-ID";
  ids.vendorIdentifier = "VENDOR-ID";
  EXPECT_EQ(doAction(R"({"action":"PlatformToolGetIdfa"})"), "AD-ID");
  EXPECT_EQ(doAction(R"({"action":"PlatformToolGetIdfv"})"), "VENDOR-ID");
  // The advertising identifier is still set to "AD-ID", so it is the system version alone that
  // turns the answer into "IDFA Not Found".
  hostkit::DeviceIdentity::current().systemVersion = "5.1";
  EXPECT_EQ(doAction(R"({"action":"PlatformToolGetIdfa"})"), "IDFA Not Found");
  EXPECT_TRUE(log.contains("Error: This device return buggy advertisingIdentifier."));
  // With no vendor identifier at all, the action answers with a fixed text and logs an error.
  ids.vendorIdentifier.reset();
  EXPECT_EQ(doAction(R"({"action":"PlatformToolGetIdfv"})"), "IDFV Not Found");
  EXPECT_TRUE(log.contains("Error: This device return buggy identifierForVendor."));
}

TEST_F(ActionEntryTest, MacAddressOfTheNamedInterface) {
  // The loopback interface has an all-zero hardware address: six bytes at two hex digits each make
  // the twelve zeros.
  hostkit::setPrimaryInterfaceName("lo");
  EXPECT_EQ(doAction(R"({"action":"PlatformTool_GetMac"})"), "000000000000");
  EXPECT_TRUE(log.contains("MAC===========000000000000"));
  hostkit::setPrimaryInterfaceName("nosuchif0");
  // This error is printed to standard output and not to the log, so the output has to be captured
  // before the action runs.
  testing::internal::CaptureStdout();
  EXPECT_EQ(doAction(R"({"action":"PlatformTool_GetMac"})"), "");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error: if_nametoindex error/n");
  hostkit::setPrimaryInterfaceName("");
}

TEST_F(ActionEntryTest, WebPageLivesUntilItsCloseButton) {
  // A request without a url must add no page at all, not a blank one.
  doAction(R"({"action":"BasePlatformToolOpenWebView"})");
  EXPECT_TRUE(UiDriver::findByClass("WebView").empty());
  doAction(R"({"action":"BasePlatformToolOpenWebView","url":"https://example.com/help"})");
  auto pages = UiDriver::findByClass("WebView");
  ASSERT_EQ(pages.size(), 1u);
  auto* page = static_cast<hostkit::WebView*>(pages[0]);
  EXPECT_EQ(page->requestedURL(), "https://example.com/help");
  // The page fills the 320 by 480 root window that the fixture creates.
  EXPECT_EQ(page->frame().width, 320);
  EXPECT_EQ(page->frame().height, 480);
  EXPECT_EQ(page->superview(), hostkit::applicationRootWindow());
  // The load events are fired by hand, so the log lines do not depend on a real page load.
  page->fireDidStartLoad();
  page->fireDidFinishLoad();
  EXPECT_TRUE(log.contains("===webViewDidStartLoad==="));
  EXPECT_TRUE(log.contains("===webViewDidFinishLoad==="));
  auto buttons = UiDriver::findByClass("Button");
  ASSERT_EQ(buttons.size(), 1u);
  // The button sits flush with the right edge: 290 + 30 = 320, the width of the page.
  EXPECT_EQ(buttons[0]->frame().x, 290);
  EXPECT_EQ(buttons[0]->frame().width, 30);
  // The tap takes the page off the screen, so the pointers found above must not be used after it.
  ASSERT_TRUE(UiDriver::tap(*buttons[0]));
  EXPECT_TRUE(UiDriver::findByClass("WebView").empty());
  EXPECT_TRUE(log.contains("close webview"));
}

}  // namespace
