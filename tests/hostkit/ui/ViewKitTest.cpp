/*
 * Drives the view kit through its own calls and through UiDriver, which plays the finger and the
 * typist, then checks what the views report. The fixture puts one button on a key window, and its
 * tap count tells whether a touch got through. Tests of animations and delays move the shared run
 * loop a counted number of refreshes. The last two tests need no window: one posts notifications,
 * the other catches a terminate call.
 */
#include <gtest/gtest.h>

#include <memory>

#include "hostkit/app/RunLoop.h"
#include "hostkit/foundation/NotificationCenter.h"
#include "hostkit/foundation/Terminate.h"
#include "hostkit/ui/alerts/Alert.h"
#include "hostkit/ui/containers/NavigationController.h"
#include "hostkit/ui/input/UiDriver.h"
#include "hostkit/ui/views/Controls.h"
#include "hostkit/ui/views/LoadingIndicator.h"
#include "hostkit/ui/views/Window.h"
#include "tests/support/hostkit/SteppedClock.h"

namespace {

using namespace hostkit;

class ViewKitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_shared<Window>(Rect{0, 0, 320, 480});
    window->makeKeyAndVisible();
    button = std::make_shared<Button>(Rect{10, 10, 100, 40});
    button->setTitle("Go");
    button->addTarget([this](Button&) { ++taps; });
    window->addSubview(button);
  }
  std::shared_ptr<Window> window;
  std::shared_ptr<Button> button;
  int taps = 0;
};

TEST_F(ViewKitTest, TapsReachOnlyShownEnabledUncoveredViews) {
  EXPECT_EQ(UiDriver::findByText("Go"), std::vector<View*>{button.get()});
  EXPECT_TRUE(UiDriver::tap(*button));
  button->setEnabled(false);
  EXPECT_FALSE(UiDriver::tap(*button));
  button->setEnabled(true);
  button->setHidden(true);
  EXPECT_FALSE(UiDriver::tap(*button));
  button->setHidden(false);

  // A view in front takes the finger; a hidden or non-interactive one does not.
  auto cover = std::make_shared<View>(Rect{0, 0, 320, 100});
  window->addSubview(cover);
  EXPECT_FALSE(UiDriver::tap(*button));
  cover->setUserInteractionEnabled(false);
  EXPECT_TRUE(UiDriver::tap(*button));
  // The cover takes touches again, so the next tap can succeed only through the new front-to-back
  // order.
  cover->setUserInteractionEnabled(true);
  window->bringSubviewToFront(button.get());
  EXPECT_TRUE(UiDriver::tap(*button));
  // Of six tries three got through: the first, the one past the non-interactive cover, and the one
  // after the button came to the front.
  EXPECT_EQ(taps, 3);

  // A shown alert is modal.
  auto alert = std::make_shared<AlertView>(std::string("t"), std::nullopt, std::string("OK"));
  alert->show();
  EXPECT_FALSE(UiDriver::tap(*button));
  EXPECT_TRUE(UiDriver::pressAlertButton("OK"));
  EXPECT_TRUE(UiDriver::tap(*button));
}

TEST_F(ViewKitTest, AlertsTypeAndDismissOnce) {
  auto alert = std::make_shared<TextFieldAlertView>(std::string("Sign in"), std::nullopt, std::string("Cancel"),
                                                    std::vector<std::string>{"OK"});
  TextField& name = alert->addTextField("Name", "a");
  alert->setKeyboardShownOnShow(false);
  std::vector<int> pressed;
  alert->setDidDismiss([&](AlertView& a, int index) {
    pressed.push_back(index);
    // Checked inside the handler: the field still holds "a" from the set-up plus the typed "b"
    // while the dismissal is being reported.
    EXPECT_EQ(a.textField(0)->text(), "ab");
  });
  alert->show();
  EXPECT_FALSE(name.isFirstResponder()) << "keyboard stays hidden on show";
  EXPECT_TRUE(UiDriver::typeInto(name, "b"));
  EXPECT_EQ(alert->cancelButtonIndex(), 0);
  EXPECT_FALSE(UiDriver::pressAlertButton("Nope"));
  // The cancel button has index 0, so 1 is "OK".
  EXPECT_TRUE(UiDriver::pressAlertButton(1));
  EXPECT_FALSE(UiDriver::pressAlertButton(1)) << "gone once dismissed";
  // A second dismissal must not reach the handler again, or `pressed` would become {1, 0}.
  alert->dismiss(0);
  EXPECT_EQ(pressed, std::vector<int>{1});
  EXPECT_FALSE(name.isFirstResponder());
}

TEST_F(ViewKitTest, TextFieldsAskBeforeChangingAndReturning) {
  auto field = std::make_shared<TextField>(Rect{0, 200, 200, 30});
  window->addSubview(field);
  field->setShouldChange([](size_t, size_t, const std::string& text) { return text != "x"; });
  int returns = 0;
  field->setShouldReturn([&](TextField& f) {
    ++returns;
    return f.resignFirstResponder();
  });
  EXPECT_TRUE(UiDriver::typeInto(*field, "é"));
  UiDriver::typeInto(*field, "x");
  UiDriver::typeInto(*field, "z");
  EXPECT_EQ(field->text(), "éz");
  // "é" takes two bytes in UTF-8, so "éz" is three bytes; two deletions empty it only if each
  // removes a whole character.
  field->deleteBackward();
  field->deleteBackward();
  EXPECT_EQ(field->text(), "");
  // The newline goes to the should-return handler, which gives up the focus itself; both checks
  // below rest on that.
  UiDriver::typeInto(*field, "\n");
  EXPECT_EQ(returns, 1);
  EXPECT_FALSE(field->isFirstResponder());
}

TEST_F(ViewKitTest, NavigationShowsTheTopControllerOnly) {
  testsupport::SteppedClock clock;
  auto first = std::make_shared<ViewController>();
  auto second = std::make_shared<ViewController>();
  auto navigation = std::make_shared<NavigationController>(first);
  window->addSubview(navigation->view());
  navigation->pushViewController(second, true);
  // At 60 refreshes a second, the rate the loading indicator's test counts on, 21 refreshes are
  // 0.35 seconds; by then the push is over and the first view has left the tree.
  RunLoop::main().stepRefreshes(21);
  EXPECT_EQ(navigation->topViewController(), second.get());
  EXPECT_EQ(first->view()->superview(), nullptr);
  EXPECT_EQ(second->view()->superview(), navigation->view().get());
  EXPECT_EQ(navigation->popViewController(true), second);
  // No refresh is stepped between the two pops, so the stack has to change at once and not at the
  // end of the animation.
  EXPECT_EQ(navigation->popViewController(true), nullptr) << "the root stays";
  navigation->setViewControllers({second}, false);
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
  EXPECT_EQ(first->view()->superview(), nullptr);
  navigation->setNavigationBarHidden(true);
  EXPECT_EQ(second->view()->frame().y, 0);

  auto modal = std::make_shared<ViewController>();
  navigation->presentViewController(modal, true);
  EXPECT_EQ(navigation->presentedViewController(), modal.get());
  modal->dismissViewController(true);
  RunLoop::main().stepRefreshes(21);
  EXPECT_EQ(navigation->presentedViewController(), nullptr);
}

TEST_F(ViewKitTest, LoadingIndicatorBlocksTouchesAndHidesOnTheClock) {
  testsupport::SteppedClock clock;
  auto hud = std::make_shared<LoadingIndicator>(window->bounds());
  window->addSubview(hud);
  EXPECT_TRUE(UiDriver::tap(*button)) << "a hidden indicator takes nothing";
  hud->show(true);
  EXPECT_FALSE(UiDriver::tap(*button));
  hud->hide(true, 2);
  // The delay of 2 seconds is 120 refreshes: after 119 the indicator is still up, and the next one
  // takes it down.
  RunLoop::main().stepRefreshes(119);
  EXPECT_TRUE(hud->isShown());
  RunLoop::main().stepRefreshes(1);
  EXPECT_FALSE(hud->isShown());

  // Showing again cancels a pending delayed hide.
  hud->show(false);
  hud->hide(false, 1);
  hud->show(false);
  // Twice the 60 refreshes the cancelled hide was waiting for, so a timer left running would have
  // fired.
  RunLoop::main().stepRefreshes(120);
  EXPECT_TRUE(hud->isShown());
}

TEST(NotificationCenterTest, PostsInOrderAndSkipsRemovedObservers) {
  auto& center = NotificationCenter::defaultCenter();
  std::vector<std::string> seen;
  int second = 0;
  int first = center.addObserver("n", [&](const Notification& n) {
    seen.push_back("first:" + n.userInfo.get("k"));
    // Removes the later observer while the post is under way; that same post must already skip it.
    center.removeObserver(second);
  });
  second = center.addObserver("n", [&](const Notification&) { seen.push_back("second"); });
  center.addObserver("other", [&](const Notification&) { seen.push_back("other"); });
  // The keys go in as k, a: a container that sorted them would hold "k" last.
  center.post("n", "", UserInfo{{"k", "v"}, {"a", "b"}});
  EXPECT_EQ(seen, std::vector<std::string>{"first:v"});
  EXPECT_EQ(center.posted().back().userInfo.entries().back().first, "a") << "user info keeps its order";
  center.removeObserver(first);
  center.post("n");
  EXPECT_EQ(seen.size(), 1u);
}

TEST(TerminateTest, TheHookCatchesTheExit) {
  std::vector<int> codes;
  setTerminateHook([&](int code) { codes.push_back(code); });
  hostkit::terminate(3);
  // The hook is process-wide and refers to the local `codes`, so it has to be cleared before the
  // test returns.
  setTerminateHook(nullptr);
  EXPECT_EQ(codes, std::vector<int>{3});
}

}  // namespace
