// The time picker sheet: sliding in and out on the stepped clock, the busy
// rule, the blocks, and the time text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>

#include "hostkit/app/Application.h"
#include "hostkit/app/Clock.h"
#include "hostkit/app/RunLoop.h"
#include "hostkit/ui/input/UiDriver.h"
#include "hostkit/ui/views/Window.h"
#include "platform_sdk/Controller/ServiceSupport/ServiceForm/QLTimePickerViewController.h"
#include "tests/support/hostkit/SteppedClock.h"

namespace {

using namespace hostkit;

// Drives a time picker sheet over a plain host controller in a 320 by 568 window, with slides
// moved on by asking the main run loop for refreshes. The fixture's two blocks count reported
// times and dismissals, and sheetShown tells whether the sheet's view sits in the host's. An
// animated slide takes 18 refreshes, 0.3 s at 60 a second, so a test steps that far before it
// expects the sheet to be gone. Unanimated shows and dismissals are checked at once.
void step(int refreshes) { RunLoop::main().stepRefreshes(refreshes); }

class TimePicker : public ::testing::Test {
 protected:
  void SetUp() override {
    Application::shared().resetForTests();
    window->makeKeyAndVisible();
    window->setRootViewController(host);
    sheet->timePickerBlock = [this](QLTimePickerViewController&, DatePicker&) { ++times; };
    sheet->dismissBlock = [this] { ++dismissals; };
  }
  void TearDown() override { Application::shared().resetForTests(); }
  // The loaded check short-circuits, so view() is not called on a sheet that has no view yet.
  bool sheetShown() const { return sheet->isViewLoaded() && sheet->view()->superview() == host->view().get(); }

  // Declared first, so it is built before the window and the sheet and destroyed after them.
  testsupport::SteppedClock clock;
  std::shared_ptr<Window> window = std::make_shared<Window>(Rect{0, 0, 320, 568});
  std::shared_ptr<ViewController> host = std::make_shared<ViewController>();
  std::shared_ptr<QLTimePickerViewController> sheet = std::make_shared<QLTimePickerViewController>();
  int times = 0;
  int dismissals = 0;
};

TEST_F(TimePicker, SlidesInOnceAndIgnoresShowsAndDismissesWhileBusy) {
  int shown = 0, second = 0;
  sheet->showInViewController(*host, true, [&shown] { ++shown; });
  // This show and the dismiss after it arrive before a single refresh, while the first slide still
  // runs. Both must be dropped, not queued: the second completion and the dismiss block stay
  // uncalled to the end.
  sheet->showInViewController(*host, true, [&second] { ++second; });
  sheet->dismissAnimated(true);
  ASSERT_TRUE(sheetShown());
  ASSERT_EQ(host->childViewControllers().size(), 1u) << "the host holds the sheet while it shows";
  // frame() gives the final place at once, 568 - 260 = 308, while presentedFrame() follows the
  // slide.
  const Rect panel = sheet->datePickerView->frame();
  EXPECT_EQ(panel.y, 568 - 260);
  EXPECT_EQ(panel.height, 260);
  EXPECT_EQ(sheet->toolBarView->frame().height, 44);
  const Rect wheel = sheet->datePicker->frame();
  EXPECT_EQ(wheel.y, 44);
  EXPECT_EQ(wheel.width, 320);
  EXPECT_EQ(wheel.height, 216);
  EXPECT_EQ(sheet->datePicker->mode(), DatePickerMode::Time);
  EXPECT_EQ(sheet->datePickerView->presentedFrame().y, 568) << "starts below the screen";
  // Nine refreshes are half of the slide, so 130 of the 260 points are covered and the top stands
  // at 438.
  step(9);
  EXPECT_NEAR(sheet->datePickerView->presentedFrame().y, 568 - 130, 1e-6) << "half way at 0.15 s";
  step(9);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(second, 0) << "the ignored show never completes";
  EXPECT_FALSE(sheet->isBusy);
  EXPECT_EQ(dismissals, 0) << "the dismiss during the slide was ignored";
  EXPECT_EQ(sheet->view()->backgroundColor(), (Color{0, 0, 0, 0.5}));
}

TEST_F(TimePicker, DoneRunsTheTimeBlockThenCloses_TheCoverOnlyCloses) {
  sheet->showInViewController(*host, false);
  ASSERT_TRUE(sheetShown());
  sheet->datePicker->turnTo(sheet->datePicker->date() + 60);
  EXPECT_EQ(times, 1) << "each change";
  // Done reports the time once more before closing, which takes the count from 1 to 2.
  ASSERT_TRUE(sheet->toolBarView->tapItem("完成"));
  EXPECT_EQ(times, 2);
  EXPECT_EQ(dismissals, 1) << "told as the slide starts";
  EXPECT_TRUE(sheetShown());
  step(18);
  EXPECT_FALSE(sheetShown());
  EXPECT_TRUE(host->childViewControllers().empty());
  EXPECT_EQ(sheet->datePickerView->frame().y, 568 - 260) << "the panel is back in place for another show";

  sheet->showInViewController(*host, false);
  // The sheet's own view is the cover around the panel; a tap there must leave the count of times
  // at 2.
  ASSERT_TRUE(UiDriver::tap(*sheet->view()));
  step(18);
  EXPECT_FALSE(sheetShown());
  EXPECT_EQ(times, 2) << "the cover closes without a time";
  EXPECT_EQ(dismissals, 2);

  sheet->showInViewController(*host, false);
  // Without animation the sheet leaves with no refresh stepped, and the dismiss block still runs.
  sheet->dismissAnimated(false);
  EXPECT_FALSE(sheetShown());
  EXPECT_EQ(dismissals, 3);
}

TEST_F(TimePicker, LandscapePanelIsLower) {
  // Set before the show, since the panel's height is taken from the orientation: the bar keeps 44,
  // leaving 162 below it instead of 216.
  Application::shared().setStatusBarOrientation(InterfaceOrientation::LandscapeLeft);
  sheet->showInViewController(*host, false);
  EXPECT_EQ(sheet->datePickerView->frame().height, 206);
  EXPECT_EQ(sheet->toolBarView->frame().height, 44);
}

TEST_F(TimePicker, SetTimeReadsHoursAndMinutesOrTakesNow) {
  // A fixed zone, re-read by tzset, keeps the local time worked out below on the same footing as
  // the sheet's own.
  setenv("TZ", "Asia/Shanghai", 1);
  tzset();
  sheet->setTime(std::string("09:05"));
  EXPECT_EQ(sheet->timeString(), "09:05");
  sheet->setTime(std::string("23:59"));
  EXPECT_EQ(sheet->timeString(), "23:59");
  char now[8];
  const std::time_t seconds = Clock::shared().now().seconds;
  std::tm local{};
  localtime_r(&seconds, &local);
  std::strftime(now, sizeof now, "%H:%M", &local);
  // No text, empty text, letters, an hour past 23 and single digits without the leading zero all
  // fall back to the current time.
  for (const std::optional<std::string>& text :
       {std::optional<std::string>(), std::optional<std::string>(""), std::optional<std::string>("ab:cd"),
        std::optional<std::string>("24:00"), std::optional<std::string>("9:5")}) {
    // A known time goes in first, so a setTime that merely ignored bad text would leave 01:01 and
    // be noticed.
    sheet->setTime(std::string("01:01"));
    sheet->setTime(text);
    EXPECT_EQ(sheet->timeString(), now) << text.value_or("<none>");
  }
  unsetenv("TZ");
  tzset();
}

}  // namespace
