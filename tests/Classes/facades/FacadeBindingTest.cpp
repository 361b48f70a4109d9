/*
 * Runs Lua snippets against the bound classes and checks the resulting alerts, text fields and
 * indicators from the C++ side. Button handlers are made by the script function recorder, which
 * notes each call in a Lua table that pressed() reads back as text. The input box tests set the
 * system version first, because it decides which kind of dialog is shown.
 */
#include <gtest/gtest.h>

#include "Classes/VLInputBox.h"
#include "Classes/platform/RootWindowSetup.h"
#include "framework/head/AppInformation.h"
#include "hostkit/app/RunLoop.h"
#include "hostkit/ui/input/UiDriver.h"
#include "hostkit/ui/views/LoadingIndicator.h"
#include "tests/Classes/facades/FacadeFixture.h"
#include "tests/support/crane2d/PoolDrain.h"
#include "tests/support/hostkit/SteppedClock.h"

namespace {

using hostkit::UiDriver;
using testsupport::drainPool;

class FacadeBindingTest : public FacadeTest {
 protected:
  // The base set-up comes first, since run needs the Lua state it prepares. Each recorder closure
  // stores its name followed by all the arguments it was called with.
  void SetUp() override {
    FacadeTest::SetUp();
    run("pressed = {}\n"
        "function recorder(name) return function(...) pressed[#pressed + 1] = {name, ...} end end");
  }
  // "name:arg" for each handler call, in order.
  std::vector<std::string> pressed() {
    // Only the first argument is shown. A missing one reads "nil", as in "no:nil", and an empty
    // text leaves nothing after the colon, as in "a:".
    run("__pressed = {} for i, p in ipairs(pressed) do __pressed[i] = p[1] .. ':' .. tostring(p[2]) end");
    return texts("__pressed");
  }
  void setIosVersion(const std::string& version) { AppInformation::getInstance()->setValue("ios_version", version); }
};

TEST_F(FacadeBindingTest, ActionEntryReturnsTheAnswerAndTheRequest) {
  // The binding returns two values, the answer and then the request text, and the script asserts
  // on both. A JSON array is not an object, so its answer is empty.
  run("local answer, request = PlatformTool:doAction('{\"action\":\"nothing\"}')\n"
      "assert(answer == 'NOT FOUND' and request == '{\"action\":\"nothing\"}')\n"
      "assert(PlatformTool:doAction('[]') == '')");
}

TEST_F(FacadeBindingTest, AlertsCallTheHandlerOfThePressedButton) {
  // The message comes before the title in the arguments, and the single button is "OK" by default.
  run("VLAlertView:alert('m', 't')");
  auto alert = UiDriver::topAlert();
  EXPECT_EQ(alert->title(), "t");
  EXPECT_EQ(alert->message(), "m");
  EXPECT_EQ(alert->buttons(), std::vector<std::string>{"OK"});
  UiDriver::pressAlertButton("OK");

  // A handler that is not a function is accepted, and pressing its button does nothing.
  run("VLAlertView:alertWithOneButton('m', 't', 'Fine', 'not a function')");
  UiDriver::pressAlertButton(0);
  // A nil title gives an alert without a title, not one with an empty title; a nil handler is
  // allowed too.
  run("VLAlertView:alertWithTwoButton('m', nil, 'No', recorder('no'), 'Yes', nil)");
  EXPECT_FALSE(UiDriver::topAlert()->title().has_value());
  EXPECT_EQ(UiDriver::topAlert()->buttons(), (std::vector<std::string>{"No", "Yes"}));
  UiDriver::pressAlertButton("Yes");
  run("VLAlertView:alertWithTwoButton('m', 't', 'No', recorder('no'), 'Yes', recorder('yes'))");
  UiDriver::pressAlertButton("No");
  // Four buttons were pressed, but only the last had a usable handler, so there is a single entry.
  EXPECT_EQ(pressed(), std::vector<std::string>{"no:nil"});
  EXPECT_TRUE(hostkit::AlertView::shownAlerts().empty());
}

TEST_F(FacadeBindingTest, InputBoxSendsTheTextAndKeepsSecretsOutOfTheLog) {
  // Set before the box is shown, because the version picks the dialog: 8.1 gives the alert's own
  // secure field, while 4.3 below gives the separate text-field alert.
  setIosVersion("8.1");
  run("assert(VLInputBox.STYLE_PASSWORD == 2 and VLInputBox.KEYBOARD_NUMBER == 4 and VLInputBox.ALIGNMENT_CENTER == 3)\n"
      "local box = VLInputBox:new()\n"
      "assert(box.STYLE_MULTI_LINE_TEXT == 3)\n"
      "local t, extra = box:setTitle('Code'); assert(t == 'Code' and extra == nil)\n"
      "box:setStyle(VLInputBox.STYLE_PASSWORD)\n"
      "box:setKeyboardType(VLInputBox.KEYBOARD_NUMBER)\n"
      "box:setText('12')\n"
      "assert(box:addButton('OK', recorder('ok')) == 'OK')\n"
      "box:addButton('Cancel', recorder('cancel'))\n"
      "box:show()");
  auto alert = UiDriver::topAlert();
  ASSERT_TRUE(alert);
  // The script sets no description, so the default text appears.
  EXPECT_EQ(alert->message(), "Description");
  EXPECT_EQ(alert->style(), hostkit::AlertStyle::SecureTextInput);
  hostkit::TextField* field = alert->textField(0);
  EXPECT_TRUE(field->isSecure());
  EXPECT_EQ(field->keyboardType(), hostkit::KeyboardType::NumberPad);
  // Typing adds to the text set by the script: "12" and "34" give the "1234" that the handler
  // receives.
  UiDriver::typeInto(*field, "34");
  UiDriver::pressAlertButton("OK");
  EXPECT_EQ(pressed(), std::vector<std::string>{"ok:1234"});
  EXPECT_FALSE(log.contains("1234"));
  drainPool();  // the box was released by show

  // The old form keeps a password secret too.
  setIosVersion("4.3");
  run("local box = VLInputBox:new_local() box:setStyle(2) box:addButton('OK', recorder('old')) box:show()");
  auto old = std::dynamic_pointer_cast<hostkit::TextFieldAlertView>(UiDriver::topAlert());
  ASSERT_TRUE(old);
  EXPECT_EQ(old->label(0), "Input");
  UiDriver::typeInto(*old->textField(0), "hush");
  UiDriver::pressAlertButton(0);
  EXPECT_FALSE(log.contains("hush"));
  EXPECT_EQ(pressed().back(), "old:hush");
}

// Covers the shared ownership between Lua and the box's own release on show. Collecting both
// before and after the pool is drained would expose a second release in either order.
TEST_F(FacadeBindingTest, NewLocalPlusShowFreesTheBoxOnce) {
  setIosVersion("8.1");
  run("local box = VLInputBox:new_local() box:addButton('A', recorder('a')) box:show() box = nil");
  run("collectgarbage('collect')");
  drainPool();
  run("collectgarbage('collect')");
  // Calling the class directly must follow the same ownership rules as new_local.
  run("local box = VLInputBox() box:addButton('B', nil) box:show() box = nil");
  drainPool();
  run("collectgarbage('collect')");
  EXPECT_EQ(hostkit::AlertView::shownAlerts().size(), 2u) << "the dialogs outlive their boxes";
  // Each press closes one of the two dialogs. Button B has no handler, so only A is recorded, with
  // the empty text of an untouched field.
  UiDriver::pressAlertButton(0);
  UiDriver::pressAlertButton(0);
  EXPECT_EQ(pressed(), std::vector<std::string>{"a:"});
}

TEST_F(FacadeBindingTest, FiveButtonsAndMultiLineInput) {
  setIosVersion("10.3");
  EXPECT_TRUE(VLInputBox::needPlainTextInput());
  run("local box = VLInputBox:new() box:setStyle(3)\n"
      "for i = 1, 5 do box:addButton('b' .. i, recorder('b' .. i)) end box:show()");
  // Style 3 is the multi-line style, yet on 10.3 the dialog falls back to the plain single input.
  EXPECT_EQ(UiDriver::topAlert()->style(), hostkit::AlertStyle::PlainTextInput);
  UiDriver::pressAlertButton("b5");
  // The fifth button is shown and can be pressed, but its handler is not kept.
  EXPECT_TRUE(pressed().empty()) << "a fifth button has no handler";

  setIosVersion("6.1");
  EXPECT_FALSE(VLInputBox::needPlainTextInput());
  run("local box = VLInputBox:new() box:setStyle(3) box:setFontSize(18) box:setText('line')\n"
      "box:addButton('OK', recorder('multi')) box:show()");
  auto alert = UiDriver::topAlert();
  // On 6.1 the message is three line breaks, and the input is a separate TextView that already has
  // the focus.
  EXPECT_EQ(alert->message(), "\n\n\n");
  auto views = UiDriver::findByClass("TextView");
  ASSERT_EQ(views.size(), 1u);
  EXPECT_EQ(views[0]->frame().x, 20);
  EXPECT_EQ(static_cast<hostkit::TextView*>(views[0])->fontSize(), 18);
  EXPECT_TRUE(views[0]->isFirstResponder());
  UiDriver::pressAlertButton("OK");
  EXPECT_EQ(pressed(), std::vector<std::string>{"multi:line"});
  // A version without a minor part must be handled as well.
  setIosVersion("8");
  EXPECT_FALSE(VLInputBox::needPlainTextInput());
}

TEST_F(FacadeBindingTest, LoadingIndicatorFromTheScripts) {
  // Created before the indicator is used, so that time moves only when the test steps it.
  testsupport::SteppedClock clock;
  run("local hud = VLMBProgressHUD:getInstance()\n"
      "assert(hud and hud == VLMBProgressHUD:getInstance())\n"
      "hud:setIsDimBackground(true) hud:setBgColor(0.5, 0, 0, 1)\n"
      "hud:show(true) hud:hide(true, 2)\n"
      "assert(VLMBProgressHUD:initWithView())");
  auto shown = UiDriver::findByClass("LoadingIndicator");
  // One view is the shared indicator, however often getInstance is called; the other comes from
  // initWithView.
  ASSERT_EQ(shown.size(), 2u) << "the shared one is added once";
  // The shared indicator is second in the list; the dimming and colour set by the script confirm
  // that it is the right one.
  auto* hud = static_cast<hostkit::LoadingIndicator*>(shown[1]);
  EXPECT_TRUE(hud->dimsBackground());
  EXPECT_EQ(hud->backgroundColor(), (hostkit::Color{0.5, 0, 0, 1}));
  EXPECT_TRUE(hud->isShown());
  // At 60 refreshes a second, 120 of them cover the two-second delay given to hide.
  hostkit::RunLoop::main().stepRefreshes(120);
  EXPECT_FALSE(hud->isShown());
  run("VLMBProgressHUD:getInstance():hide(false, 1, 'extra')");
  hostkit::RunLoop::main().stepRefreshes(1);
  EXPECT_FALSE(hud->isShown()) << "not the delayed form: hidden at once";

  // With no root window to attach to, both initialisers return nil to the script.
  clearRootWindow();
  run("assert(VLMBProgressHUD:initWithWindow() == nil and VLMBProgressHUD:initWithView() == nil)");
}

}  // namespace
