// The date picker sheet: when it reports, the date text at local midnight,
// and no bounds of its own.
#include <gtest/gtest.h>

#include <memory>

#include "hostkit/app/Application.h"
#include "hostkit/app/Clock.h"
#include "hostkit/app/RunLoop.h"
#include "hostkit/ui/input/UiDriver.h"
#include "hostkit/ui/views/Window.h"
#include "platform_sdk/Controller/ServiceSupport/ServiceForm/QLDatePickerViewController.h"
#include "tests/support/hostkit/LocalTimeZone.h"
#include "tests/support/hostkit/SteppedClock.h"

namespace {

using namespace hostkit;

// Shows the sheet in a real window, under a stepped clock and a fixed time zone. These two are
// declared first, so they are in place before the window and sheet are built and are removed after
// them.
class DatePickerSheet : public ::testing::Test {
 protected:
  void SetUp() override {
    Application::shared().resetForTests();
    window->makeKeyAndVisible();
    window->setRootViewController(host);
    // Records the sheet's text instead of the picker's number, so the tests check the formatted
    // date a caller would read.
    sheet->datePickerBlock = [this](QLDatePickerViewController& shown, DatePicker&) {
      reported.push_back(shown.dateString());
    };
    sheet->dismissBlock = [this] { ++dismissals; };
  }
  void TearDown() override { Application::shared().resetForTests(); }
  // Asks isViewLoaded first, so that checking a sheet that was never shown does not reach for its
  // view.
  bool sheetShown() const { return sheet->isViewLoaded() && sheet->view()->superview() == host->view().get(); }
  // The sheet leaves its host only when the slide has run, so tests call this before they expect
  // it gone.
  void finishSlide() { RunLoop::main().stepRefreshes(18); }

  testsupport::SteppedClock clock;
  // POSIX zone strings count hours west of Greenwich, so "CST-8" means eight hours ahead of UTC.
  testsupport::LocalTimeZone beijing{"CST-8"};
  std::shared_ptr<Window> window = std::make_shared<Window>(Rect{0, 0, 320, 568});
  std::shared_ptr<ViewController> host = std::make_shared<ViewController>();
  std::shared_ptr<QLDatePickerViewController> sheet = std::make_shared<QLDatePickerViewController>();
  std::vector<std::string> reported;
  int dismissals = 0;
};

TEST_F(DatePickerSheet, ReportsOnDoneOnlyUnlessChangesAreImmediate) {
  // Both passes reuse one sheet, which also shows that it can be opened again after closing;
  // dismissals add up to 2.
  for (bool immediate : {false, true}) {
    reported.clear();
    sheet->changeValueImmediate = immediate;
    sheet->showInViewController(*host, false);
    ASSERT_TRUE(sheetShown());
    EXPECT_EQ(sheet->datePicker->mode(), DatePickerMode::Date);
    // Setting the date from code is not reported. Only the turn on the next line counts as a
    // change, by 86400 seconds, one day, to 1989-01-02.
    sheet->setDate(std::string("1989-01-01"));
    sheet->datePicker->turnTo(sheet->datePicker->date() + 86400);
    EXPECT_EQ(reported.size(), immediate ? 1u : 0u);
    ASSERT_TRUE(sheet->toolBarView->tapItem("完成"));
    EXPECT_EQ(reported.back(), "1989-01-02");
    // Immediate: one report for the turn and one for done. Otherwise: only the one for done.
    EXPECT_EQ(reported.size(), immediate ? 2u : 1u) << "done reports once more";
    finishSlide();
    EXPECT_FALSE(sheetShown());
  }
  EXPECT_EQ(dismissals, 2);
}

TEST_F(DatePickerSheet, TheCoverClosesWithoutADate) {
  sheet->showInViewController(*host, false);
  ASSERT_TRUE(UiDriver::tap(*sheet->view()));
  finishSlide();
  EXPECT_FALSE(sheetShown());
  EXPECT_TRUE(reported.empty());
  EXPECT_EQ(dismissals, 1);
}

TEST_F(DatePickerSheet, SetDateTakesLocalMidnightElseNow) {
  sheet->setDate(std::string("1989-01-01"));
  EXPECT_EQ(sheet->dateString(), "1989-01-01");
  // 1989-01-01 is 6940 days after 1970-01-01, and 6940 x 86400 = 599616000 in UTC. Local midnight
  // in UTC+8 comes 28800 seconds earlier.
  EXPECT_EQ(sheet->datePicker->date(), 599616000 - 8 * 3600) << "midnight in UTC+8";
  sheet->setDate(std::string("2000-02-29"));
  EXPECT_EQ(sheet->dateString(), "2000-02-29");

  const double now = Clock::shared().wallTime();
  // No text, empty text, a day that does not exist, a two-digit year, the wrong separator and a
  // thirteenth month.
  for (const std::optional<std::string>& text :
       {std::optional<std::string>(), std::optional<std::string>(""), std::optional<std::string>("1989-02-30"),
        std::optional<std::string>("89-01-01"), std::optional<std::string>("1989/01/01"),
        std::optional<std::string>("1989-13-01")}) {
    // Moves the picker away from now first; otherwise the result of the case before would let a
    // call that does nothing pass.
    sheet->setDate(std::string("1970-01-02"));
    sheet->setDate(text);
    EXPECT_EQ(sheet->datePicker->date(), now) << text.value_or("<none>");
  }
}

TEST_F(DatePickerSheet, SetsNoBoundsOfItsOwn) {
  sheet->showInViewController(*host, false);
  EXPECT_FALSE(sheet->datePicker->minimumDate());
  EXPECT_FALSE(sheet->datePicker->maximumDate());
  // 366 days reach past a full year, leap or not, so an upper bound at today or within the year
  // would show.
  const double nextYear = Clock::shared().wallTime() + 366 * 86400.0;
  sheet->datePicker->turnTo(nextYear);
  EXPECT_EQ(sheet->datePicker->date(), nextYear);
}

}  // namespace
