/*
 * Shows dialog forms through the same JSON actions the scripts send and checks what is then drawn,
 * tappable and left open. show() wraps a generated form in a request for doAction(); press() taps
 * one of its buttons, which hands the entered values to the Lua callback. The code set beforehand
 * with answerWith() comes back from that callback and decides whether the form stays, turns busy,
 * pops or closes; hide() sends such a code without a tap. Slides depend on the clock, so tests
 * step it, or call endSlides(), before they judge a form at rest.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Classes/VLMBProgressHUD.h"
#include "Classes/platform/VLQuickDialogController.h"
#include "hostkit/app/Clock.h"
#include "hostkit/app/RunLoop.h"
#include "hostkit/ui/input/UiDriver.h"
#include "hostkit/ui/views/RootWindow.h"
#include "tests/Classes/facades/FacadeFixture.h"
#include "tests/support/hostkit/KitFrame.h"
#include "tests/support/hostkit/SteppedClock.h"

namespace {

using hostkit::UiDriver;

// The forms share their rows, and the title is worked into the button texts: show("two") gives "OK
// two" and "Cancel two", so a test can name one form's button while several forms are open.
class FormScreenTest : public FacadeTest {
 protected:
  // A form titled `title` with an entry keyed "name", an entry keyed
  // "action" and one keyed "key", and a button keyed "ok".
  static std::string form(const std::string& title) {
    // The entries keyed "action" and "key" collide on purpose with names the answer uses itself,
    // for the controller and the pressed button. Their text "spoof" must not replace those. The
    // title goes in unescaped, so it may hold no quotes.
    return R"({"title":")" + title + R"(","controllerName":"VLQuickDialogController","sections":[{"elements":[
      {"type":"entry","key":"name","title":"Name","text":"n0"},
      {"type":"entry","key":"action","title":"A","text":"spoof"},
      {"type":"entry","key":"key","title":"K","text":"spoof"},
      {"type":"boolean","key":"keep","title":"Keep","value":true},
      {"type":"button","key":"ok","title":"OK )" + title + R"(","controllerAction":"onClickButton:"},
      {"type":"button","key":"no","title":"Cancel )" + title + R"(","controllerAction":"onCancel"}]}]})";
  }
  // `flags` is raw JSON placed after the form, so it starts with a comma. Without flags the first
  // form opens the navigation and a later one is presented modally over it; "push_view" stacks the
  // form instead, and "dissmiss_old_view" replaces the forms already there.
  void show(const std::string& title, const std::string& flags = "") {
    doAction(R"({"action":"PlatformToolShowQuickDialog","quick_dialog":)" + form(title) + flags + "}");
  }
  // Tapped once the forms stand still: a sliding stack takes no taps.
  bool press(const std::string& title) {
    endSlides();
    // The class name is compared first because the cast is valid for a cell alone.
    auto rows = UiDriver::find([&](const hostkit::View& v) {
      return v.className() == "TableCell" &&
             static_cast<const hostkit::TableCell&>(v).textLabel().text() == title;
    });
    // Gives false when no row has the text, so asserting on press() also catches a form that is
    // not there.
    return !rows.empty() && UiDriver::tap(*rows.back());
  }
  // Slides begun on real time end within 1.5 s of a stepped clock that
  // starts at most a second behind it.
  static void endSlides() {
    testsupport::SteppedClock clock;
    // At sixty refreshes a second, 90 steps make the 1.5 s: up to one second to catch up with real
    // time, and half a second for a slide of 0.3 s.
    hostkit::RunLoop::main().stepRefreshes(90);
  }
  void hide(int code) { doAction(R"({"action":"PlatformToolHideQuickDialog","flag":)" + std::to_string(code) + "}"); }
  // Null once the forms are closed, so tests ask again after each action instead of keeping the
  // pointer.
  hostkit::NavigationController* navigation() { return VLQuickDialogController::getRootUINavigationController(); }
};

TEST_F(FormScreenTest, FirstFormSlidesInAboveTheGameWithTheIndicatorOnTop) {
  VLMBProgressHUD* hud = VLMBProgressHUD::getInstance();
  show("one");
  ASSERT_TRUE(navigation());
  hostkit::Window* root = hostkit::applicationRootWindow();
  const hostkit::Transition* slide = root->transition("QuickDialogSlideShowUp");
  ASSERT_TRUE(slide);
  EXPECT_EQ(slide->type, "push");
  EXPECT_EQ(slide->subtype, "fromRight");
  EXPECT_DOUBLE_EQ(slide->duration, 0.3);
  EXPECT_EQ(slide->timing, "easeInEaseOut");
  // The forms live inside the root controller's view, while the indicator is a direct subview of
  // the window. Being last there keeps it in front of whatever the controller shows.
  EXPECT_TRUE(root->rootViewController()->view()->contains(navigation()->view().get()));
  EXPECT_EQ(root->subviews().back().get(), &hud->indicatorView()) << "the indicator stays in front";
  EXPECT_FALSE(navigation()->isNavigationBarHidden());

  auto* form = dynamic_cast<VLQuickDialogController*>(navigation()->topViewController());
  ASSERT_TRUE(form);
  EXPECT_EQ(form->tableView()->backgroundColor(), (hostkit::Color{219 / 255.0, 201 / 255.0, 175 / 255.0, 1}));
  EXPECT_FALSE(form->tableView()->bounces());
  EXPECT_EQ(navigation()->navigationBar().tintColor(),
            (std::optional<hostkit::Color>(hostkit::Color{75 / 255.0, 26 / 255.0, 4 / 255.0, 1})));
}

TEST_F(FormScreenTest, TheFirstFormSlidesInEasedAtBothEnds) {
  testsupport::KitFrame screen(320, 480);
  ASSERT_TRUE(screen.ready());
  // Set up before show(), so the slide starts on stepped time and the advances below land on exact
  // fractions of it.
  testsupport::SteppedClock clock;
  // Where the form's left edge is drawn, below its rows; -1 when it is not.
  auto leftEdge = [&] {
    screen.present();
    const auto found = screen.find({219, 201, 175}, {0, 460}, {319, 460});
    return found ? found->x : -1;
  };
  constexpr double kSlide = 0.3;
  // A quarter through, the cosine gives (1 - 0.707) / 2 = 0.146, so the edge stands near 320 *
  // 0.854 = 273; three quarters through it stands near 47. Both are far enough from the linear 240
  // and 80 for a tolerance of 2 to tell them apart.
  auto eased = [](double fraction) { return (1 - std::cos(M_PI * fraction)) / 2; };
  show("one");
  hostkit::Clock::shared().advance(kSlide / 4);
  EXPECT_NEAR(leftEdge(), 320 * (1 - eased(0.25)), 2) << "a quarter through (linear: 240)";
  hostkit::Clock::shared().advance(kSlide / 2);
  EXPECT_NEAR(leftEdge(), 320 * (1 - eased(0.75)), 2) << "three quarters through (linear: 80)";
  hostkit::Clock::shared().advance(kSlide / 4);
  EXPECT_EQ(leftEdge(), 0) << "in place";
}

TEST_F(FormScreenTest, TheBarShowsTheTitleAndOverAPushedFormABackControlThatPopsIt) {
  testsupport::KitFrame screen(320, 480);
  ASSERT_TRUE(screen.ready());
  testsupport::SteppedClock clock;
  // Half a second of refreshes: the forms' slides have ended.
  auto settle = [&] {
    hostkit::RunLoop::main().stepRefreshes(30);
    screen.present();
  };
  const testsupport::KitRgb tint{75, 26, 4}, light{255, 255, 255};
  // Whether light ink shows in the bar between x `from` and `to`.
  auto lightInk = [&](double from, double to) {
    // Glyph edges blend into the tint, hence the wide tolerance of 40 around white; the tint's own
    // 75, 26, 4 stays far outside it.
    for (double y = 8; y < 36; ++y)
      if (screen.find(light, {from, y}, {to, y}, 40)) return true;
    return false;
  };
  show("one");
  settle();
  EXPECT_TRUE(testsupport::colourNear(screen.at(160, 2), tint, 4)) << "the form's tint";
  EXPECT_TRUE(lightInk(110, 210)) << "the title, light on the dark tint";
  EXPECT_FALSE(lightInk(0, 80)) << "no back control over the first form";

  show("two", R"(,"push_view":true)");
  settle();
  EXPECT_TRUE(lightInk(110, 210));
  EXPECT_TRUE(lightInk(0, 80)) << "a back control over the pushed form";
  // Lands inside the strip, x 0 to 80, where the back control's ink was just found.
  testsupport::tapKit(hostkit::Point{30, 22});
  ASSERT_TRUE(navigation());
  EXPECT_EQ(navigation()->viewControllers().size(), 1u) << "the back control pops the form";
  settle();
  EXPECT_TRUE(lightInk(110, 210));
  EXPECT_FALSE(lightInk(0, 80)) << "back on the first form";
  EXPECT_TRUE(UiDriver::findByText("OK two").empty()) << "the popped form is gone";

  show("three", R"(,"dissmiss_old_view":true,"hide_navbar":true)");
  settle();
  EXPECT_FALSE(testsupport::colourNear(screen.at(160, 2), tint, 4)) << "a hidden bar draws nothing";
}

TEST_F(FormScreenTest, ButtonAnswersWithValuesAndTheScriptsCodeClosesOrPops) {
  show("one", R"(,"hide_navbar":true)");
  EXPECT_TRUE(navigation()->isNavigationBarHidden());
  // Looked up and typed into before the second form is pushed, since that one brings an "n0" of
  // its own. The later answers, "n0" from the second form and "n0!" from the first, show that
  // values are kept per form.
  auto fields = UiDriver::findByText("n0");
  ASSERT_EQ(fields.size(), 1u);
  UiDriver::typeInto(static_cast<hostkit::TextField&>(*fields[0]), "!");
  show("two", R"(,"push_view":true)");
  EXPECT_EQ(navigation()->viewControllers().size(), 2u);

  // Set before the press because the callback runs while the tap is handled; the results are read
  // straight after it.
  answerWith(3);
  ASSERT_TRUE(press("OK two"));
  BridgeMap answer = lastCallback();
  EXPECT_EQ(answer, BridgeMap::parse(R"({"action":"VLQuickDialogController","name":"n0","key":"ok",
      "keep":true,"callback_no_delay":"1"})"));
  ASSERT_TRUE(navigation());
  EXPECT_EQ(navigation()->viewControllers().size(), 1u) << "3 pops back to the first form";

  ASSERT_TRUE(press("OK one"));
  EXPECT_EQ(bridgeText(lastCallback(), "name"), "n0!");
  EXPECT_FALSE(log.contains("n0!")) << "entered values stay out of the log";
  EXPECT_EQ(navigation(), nullptr) << "3 on the last form closes the navigation";
  EXPECT_TRUE(UiDriver::findByClass("TableView").empty());

  answerWith(0);
  show("three");
  ASSERT_TRUE(press("OK three"));
  EXPECT_TRUE(navigation()) << "0 leaves the forms";
}

TEST_F(FormScreenTest, ReplacingBusyStateAndModalForms) {
  show("a");
  show("b", R"(,"push_view":true)");
  show("c", R"(,"push_view":true,"no_animation":true)");
  EXPECT_EQ(navigation()->viewControllers().size(), 3u);
  // No time is stepped before the count, so the three replaced forms must leave the stack at once,
  // not after a slide.
  show("d", R"(,"dissmiss_old_view":true)");
  EXPECT_EQ(navigation()->viewControllers().size(), 1u);

  answerWith(5);
  ASSERT_TRUE(press("OK d"));
  auto* form = dynamic_cast<hostkit::FormController*>(navigation()->topViewController());
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isLoading());

  show("modal");
  EXPECT_TRUE(navigation()->presentedViewController());
  hide(2);
  EXPECT_EQ(navigation(), nullptr);
  EXPECT_TRUE(UiDriver::findByClass("TableView").empty()) << "the modal form went with the navigation";

  show("e");
  show("modal2");
  // The scripts' answer is still 5 from above, which would show the form busy. Cancel closes
  // everything all the same.
  ASSERT_TRUE(press("Cancel modal2"));
  EXPECT_EQ(navigation(), nullptr);
}

// A form pushed while another is shown modally goes under the modal one,
// which stays in front, keeps the taps and is the top form the codes act on:
// 5 shows it busy, 3 and 4 take it away (the pushed form shows then), 1 and
// 2 close everything.
TEST_F(FormScreenTest, AFormPushedUnderAModalOneStaysUnderItAndTheCodesActOnTheModalOne) {
  testsupport::KitFrame screen(320, 480);
  ASSERT_TRUE(screen.ready());
  struct Case {
    int code;
    bool modalStays;         // still presented and shown
    bool modalLeavesAtOnce;  // when it goes: gone from the view at once, or after its slide down
    bool formsStay;          // the navigation with both forms
  };
  // Code 3 reads: the modal form goes, but by a slide, so it is still in view right after the
  // code, and both forms below stay. Code 4 differs in removing it at once; codes 1 and 2 also
  // take the navigation.
  const Case cases[] = {
      {5, true, false, true},  {3, false, false, true}, {4, false, true, true},
      {1, false, true, false}, {2, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("code " + std::to_string(c.code));
    show("a");
    show("modal");
    endSlides();
    ASSERT_TRUE(navigation()->presentedViewController());
    // Held here, to be asked after the codes.
    auto modal =
        std::dynamic_pointer_cast<hostkit::FormController>(navigation()->presentedViewController()->shared_from_this());
    ASSERT_TRUE(modal);
    const std::shared_ptr<hostkit::View> modalView = modal->view();
    show("b", R"(,"push_view":true)");
    ASSERT_EQ(navigation()->viewControllers().size(), 2u);
    auto pushed = std::dynamic_pointer_cast<hostkit::FormController>(navigation()->viewControllers().back());
    ASSERT_TRUE(pushed);
    EXPECT_EQ(navigation()->presentedViewController(), modal.get()) << "still presented";
    EXPECT_EQ(navigation()->view()->subviews().back().get(), modalView.get())
        << "in front of the pushed form and the bar";
    auto rowTitled = [](const std::string& title) -> hostkit::View* {
      auto rows = UiDriver::find([&](const hostkit::View& v) {
        return v.className() == "TableCell" && static_cast<const hostkit::TableCell&>(v).textLabel().text() == title;
      });
      return rows.empty() ? nullptr : rows.back();
    };
    // Being found and being tappable are separate questions: "OK b" is in the view tree while the
    // modal form covers it.
    auto tappable = [&](const std::string& title) {
      hostkit::View* row = rowTitled(title);
      return row && UiDriver::isTappable(*row);
    };
    ASSERT_TRUE(rowTitled("OK modal") && rowTitled("OK b"));
    EXPECT_TRUE(tappable("OK modal")) << "while the pushed form slides under it";
    EXPECT_FALSE(tappable("OK b"));
    screen.presentSettled();
    EXPECT_FALSE(testsupport::colourNear(screen.at(160, 20), {75, 26, 4})) << "the bar stays behind the modal form";
    EXPECT_TRUE(tappable("OK modal"));
    EXPECT_FALSE(tappable("OK b"));

    answerWith(c.code);
    ASSERT_TRUE(press("OK modal"));
    EXPECT_EQ(modal->isLoading(), c.code == 5);
    EXPECT_FALSE(pushed->isLoading());
    // True for 5, where the form stays, and for 3, where it is still sliding down; false for 4, 1
    // and 2.
    EXPECT_EQ(modalView->superview() != nullptr, c.modalStays || !c.modalLeavesAtOnce) << "right after the code";
    if (!c.modalStays) {
      EXPECT_FALSE(tappable("OK modal")) << "a second tap reaches no leaving form";
    }
    endSlides();
    EXPECT_EQ(modalView->superview() != nullptr, c.modalStays) << "once the slides are over";
    ASSERT_EQ(navigation() != nullptr, c.formsStay);
    if (c.formsStay) {
      EXPECT_EQ(navigation()->viewControllers().size(), 2u) << "nothing popped under the modal form";
      EXPECT_EQ(navigation()->presentedViewController() != nullptr, c.modalStays);
      EXPECT_NE(tappable("OK b"), c.modalStays) << "the pushed form is seen once it goes";
      // Clears the forms for the next case; codes 1 and 2 have already done so.
      hide(1);
    }
    EXPECT_EQ(navigation(), nullptr);
    EXPECT_TRUE(UiDriver::findByClass("TableView").empty()) << "no form left behind";
  }
}

TEST_F(FormScreenTest, CodesOutsideOneToFiveAndCodesWithoutFormsDoNothing) {
  show("g", R"(,"dissmiss_old_view":true)");
  show("h", R"(,"push_view":true)");
  ASSERT_TRUE(navigation());
  // Kept to compare identity, since a pop followed by a push would also leave the count at 2.
  hostkit::ViewController* top = navigation()->topViewController();
  for (int code : {0, -1, 6, 7, -5}) {
    hide(code);
    ASSERT_TRUE(navigation()) << code;
    EXPECT_EQ(navigation()->viewControllers().size(), 2u) << code;
    EXPECT_EQ(navigation()->topViewController(), top) << code;
    EXPECT_FALSE(dynamic_cast<hostkit::FormController&>(*top).isLoading()) << code;
  }

  hide(1);
  ASSERT_EQ(navigation(), nullptr);
  for (int code : {1, 2, 3, 4, 5}) {
    hide(code);
    EXPECT_EQ(navigation(), nullptr) << code;
    EXPECT_TRUE(UiDriver::findByClass("TableView").empty()) << code;
  }
}

TEST_F(FormScreenTest, UnreadableDescriptionsGiveEmptyForms) {
  // A number, an array, sections that are no array, and elements of an unknown type or no object:
  // each still opens a form, without cells.
  for (const char* description : {"7", "[]", R"({"sections":5})", R"({"sections":[{"elements":[{"type":"x"},3]}]})"}) {
    doAction(std::string(R"({"action":"PlatformToolShowQuickDialog","dissmiss_old_view":true,"quick_dialog":)") +
             description + "}");
    ASSERT_TRUE(navigation());
    auto* form = dynamic_cast<hostkit::FormController*>(navigation()->topViewController());
    ASSERT_TRUE(form);
    EXPECT_TRUE(UiDriver::findByClass("TableCell").empty()) << description;
  }
}

}  // namespace
