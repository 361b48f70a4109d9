// The verification-code view's countdown on the stepped clock, across the
// background by wall time, and its confirm button.
#include <gtest/gtest.h>

#include <cmath>

#include "hostkit/app/Clock.h"
#include "hostkit/app/RunLoop.h"
#include "hostkit/foundation/NotificationCenter.h"
#include "hostkit/ui/input/UiDriver.h"
#include "hostkit/ui/views/Window.h"
#include "platform_sdk/View/QLInputValidateView/QLInputValidateView.h"
#include "tests/platform_sdk/PlatformFixture.h"
#include "tests/support/hostkit/SteppedClock.h"

namespace {

// Puts the view in a 320 by 568 window and runs it on a stepped clock, so the countdown moves only
// when a test says so. Foreground time passes refresh by refresh through the run loop; background
// time is one jump of the clock between the two notifications, with no refresh stepped.
class InputValidateViewTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    window = std::make_shared<hostkit::Window>(hostkit::Rect{0, 0, 320, 568});
    window->makeKeyAndVisible();
  }
  std::shared_ptr<QLInputValidateView> make(std::uint64_t type = 1) {
    auto view = QLInputValidateView::initWithFrame({0, 0, 320, 548});
    // Number and kind go in before setViews, because the texts of kind 3 contain the number.
    view->mobile = "13800000000";
    view->validateType = type;
    view->setViews();
    window->addSubview(view);
    return view;
  }
  // Sixty refreshes make a second. Rounding matters: a product a hair under 21 would otherwise be
  // cut to 20 and leave an animation one refresh short.
  void pass(double seconds) { hostkit::RunLoop::main().stepRefreshes(static_cast<int>(std::lround(seconds * 60))); }
  // The application goes to the background for `seconds` of wall time.
  void away(double seconds) {
    auto& center = hostkit::NotificationCenter::defaultCenter();
    center.post(QLInputValidateView::kEnterBackground);
    hostkit::Clock::shared().advance(seconds);
    center.post(QLInputValidateView::kEnterForeground);
  }
  std::string title(const QLInputValidateView& view) { return view.resendButton->title(); }

  testsupport::SteppedClock clock;
  std::shared_ptr<hostkit::Window> window;
};

// The count starts at 60 and the first tick comes at once, so 59 shows without any time passing.
// After 58 seconds 1 is left, and one more ends it. The further 5 seconds prove that the counter
// stops at 0 and does not run below.
TEST_F(InputValidateViewTest, AFreshCountdownTicksAtOnceAndEndsAfterFiftyNineMore) {
  auto view = make();
  EXPECT_EQ(title(*view), "获取验证码");
  view->resetGetCheckcodeButton();
  EXPECT_EQ(title(*view), "59秒后重新获取");
  EXPECT_TRUE(view->isCounting);
  pass(58);
  EXPECT_EQ(title(*view), "1秒后重新获取");
  pass(1);
  EXPECT_EQ(title(*view), "重新获取");
  EXPECT_FALSE(view->isCounting);
  pass(5);
  EXPECT_EQ(view->counterNumber, 0);
}

TEST_F(InputValidateViewTest, TheBackgroundCountsByWallTime) {
  struct Case {
    std::int64_t left;
    double awayFor;
    const char* title;
    bool counting;
  } cases[] = {
      {50, 10.4, "38秒后重新获取", true},  // 39.6 cut to 39, then one tick at once
      {11, 10, "重新获取", false},          // exactly 1 left: the single tick ends it
      {5, 30, "重新获取", false},           // overrun
  };
  for (const Case& c : cases) {
    auto view = make();
    // Starting takes one off at once, so a count of 51 shows 50. The start goes on from the number
    // set here; it does not put it back to 60.
    view->counterNumber = c.left + 1;
    view->resetGetCheckcodeButton();  // shows c.left
    away(c.awayFor);
    EXPECT_EQ(title(*view), c.title) << c.left;
    EXPECT_EQ(view->isCounting, c.counting) << c.left;
    // The window holds the view too. Once off it, the view is freed at the end of the round and no
    // longer hears the next round's notifications.
    view->removeFromSuperview();
  }
  // A view that never counted shows the ended title on return, and the next
  // start counts from 60.
  auto idle = make();
  away(3);
  EXPECT_EQ(title(*idle), "重新获取");
  idle->resetGetCheckcodeButton();
  EXPECT_EQ(title(*idle), "59秒后重新获取");
}

// The countdown is still running when the last owner lets go. A timer that owned the view would
// keep the weak pointer alive.
TEST_F(InputValidateViewTest, TheTimerHoldsTheViewWeakly) {
  std::weak_ptr<QLInputValidateView> weak;
  {
    auto view = make();
    view->resetGetCheckcodeButton();
    view->removeFromSuperview();
    weak = view;
  }
  EXPECT_TRUE(weak.expired());
  pass(3);  // the cancelled timer calls nothing
}

TEST_F(InputValidateViewTest, ConfirmFollowsTheFieldAndKindThreeReadsAsACheck) {
  auto view = make();
  int confirms = 0;
  view->setConfirmTarget([&confirms] { ++confirms; });
  EXPECT_FALSE(view->confirmButton->isEnabled());
  ASSERT_TRUE(hostkit::UiDriver::typeInto(*view->inputField, "1"));
  EXPECT_TRUE(view->confirmButton->isEnabled());
  EXPECT_EQ(view->confirmButton->titleColor().red, 1);
  view->endEdit();
  EXPECT_TRUE(hostkit::UiDriver::tap(*view->confirmButton));
  EXPECT_EQ(confirms, 1);
  view->inputField->becomeFirstResponder();
  // Takes out the only character, and the button must follow the field back to disabled.
  view->inputField->deleteBackward();
  EXPECT_FALSE(view->confirmButton->isEnabled());
  view->endEdit();
  EXPECT_EQ(view->lastViewBottom + 20, view->contentSize().height);

  auto check = make(3);
  EXPECT_FALSE(hostkit::UiDriver::findByText("手机号 13800000000 已绑定").empty());
  EXPECT_FALSE(hostkit::UiDriver::findByText("账号处于受保护状态").empty());
  EXPECT_EQ(check->resendButton->title(), "获取验证码");
}

TEST_F(InputValidateViewTest, TheFieldLiftsTheViewAboveTheKeyboard) {
  // Whatever shift the view already has, the field ends 30 points above the
  // keyboard's top: the shift made counts the one there.
  for (double shiftBefore : {0.0, -40.0}) {
    auto view = make();
    view->setFrame({0, 300, 320, 248});
    // Measured before any shift is applied, so it is the field's place as laid out and the base
    // for both rounds.
    const hostkit::Rect laidOut = view->inputField->frameIn(*window);
    view->setTransform(hostkit::Transform::translation(0, shiftBefore));
    view->inputField->becomeFirstResponder();
    pass(0.35);
    // The keyboard's top is at 568 - 216 = 352, so the field's bottom has to end at 322. The shift
    // is 322 less the laid-out bottom, the same for both starting shifts: it replaces the -40 and
    // is not added to it.
    EXPECT_DOUBLE_EQ(view->transform().ty, 568 - 216 - (laidOut.y + laidOut.height) - 30) << shiftBefore;
    const hostkit::Rect lifted = view->inputField->frameIn(*window);
    EXPECT_DOUBLE_EQ(lifted.y + lifted.height + 30, 568 - 216);
    view->endEdit();
    pass(0.35);
    // The end of editing clears the shift entirely, also in the round that began at -40.
    EXPECT_TRUE(view->transform().isIdentity());
    view->removeFromSuperview();
  }
}

}  // namespace
