// The wheel pickers and the toolbar, driven as a person would.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "hostkit/app/Clock.h"
#include "hostkit/ui/alerts/Pickers.h"
#include "hostkit/ui/views/Toolbar.h"
#include "hostkit/ui/views/Window.h"
#include "tests/support/hostkit/SteppedClock.h"

namespace {

using namespace hostkit;

TEST(PickerViewTest, RowsComeFromTheSourceAndOnlyATurnTellsTheDelegate) {
  std::vector<std::string> rows = {"a", "b", "c"};
  PickerView picker;
  std::vector<long> told;
  picker.setDidSelectRow([&told](PickerView&, long row) { told.push_back(row); });
  // -1 stands for no selection, both before a source is set and after a reload finds no rows.
  EXPECT_EQ(picker.selectedRow(), -1);
  EXPECT_FALSE(picker.turnToRow(0)) << "no rows to turn";
  // The source reads the vector by reference, so later changes to rows reach the picker without a
  // new source.
  picker.setDataSource({[&rows] { return static_cast<long>(rows.size()); },
                        [&rows](long row) { return rows[static_cast<size_t>(row)]; }});
  EXPECT_EQ(picker.numberOfRows(), 3);
  EXPECT_EQ(picker.titleForRow(1), "b");
  EXPECT_EQ(picker.titleForRow(3), "");
  picker.selectRow(2, false);
  EXPECT_EQ(picker.displayedText(), "c");
  EXPECT_TRUE(told.empty()) << "a row set in code tells nobody";
  // Row 9 is brought back to 2, the last row. That row was already selected, yet the delegate is
  // told: a turn reports even when it ends where it began.
  EXPECT_TRUE(picker.turnToRow(9));
  EXPECT_EQ(told, std::vector<long>{2}) << "turned past the end: the last row";
  rows = {"x"};
  // Row 2 is gone once a single row is left, so the reload has to move the selection to 0.
  picker.reloadAllComponents();
  EXPECT_EQ(picker.selectedRow(), 0);
  EXPECT_EQ(picker.displayedText(), "x");
  rows.clear();
  picker.reloadAllComponents();
  EXPECT_EQ(picker.selectedRow(), -1);
}

TEST(DatePickerTest, StartsNowShowsItsModeAndKeepsATurnWithinTheLatestDate) {
  // The clock is replaced before the picker is made; the exact comparison with the wall time below
  // needs a time that does not run on in between.
  testsupport::SteppedClock stepped;
  setenv("TZ", "UTC", 1);
  // The C library takes up a changed TZ when tzset is called, so the call follows both the setting
  // and the unsetting.
  tzset();
  DatePicker picker;
  EXPECT_EQ(picker.date(), Clock::shared().wallTime());
  const double noonPast = 86400.0 * 10000 + 12 * 3600 + 5 * 60;  // 1997-05-19 12:05 UTC
  picker.setDate(noonPast, false);
  picker.setMode(DatePickerMode::Time);
  EXPECT_EQ(picker.displayedText(), "12:05");
  picker.setMode(DatePickerMode::Date);
  EXPECT_EQ(picker.displayedText(), "1997-05-19");

  int changes = 0;
  picker.addValueChangedAction([&changes](DatePicker&) { ++changes; });
  picker.setMaximumDate(noonPast);
  // A day too late is brought back to noonPast, the date already shown, and still counts as a
  // change. With the next turn that makes the two changes expected below.
  picker.turnTo(noonPast + 86400);
  EXPECT_EQ(picker.date(), noonPast) << "no later than the latest date";
  picker.turnTo(noonPast - 60);
  EXPECT_EQ(picker.date(), noonPast - 60);
  EXPECT_EQ(changes, 2);
  // The latest date limits turns only: setDate goes 1e6 seconds past it, is not brought back and
  // runs no action.
  picker.setDate(noonPast + 1e6, false);
  EXPECT_EQ(picker.date(), noonPast + 1e6) << "a date set in code stays as given";
  EXPECT_EQ(changes, 2);
  unsetenv("TZ");
  tzset();
}

TEST(ToolbarTest, TappingATitledItemRunsItsActionWhileTheBarIsReachable) {
  auto window = std::make_shared<Window>(Rect{0, 0, 320, 480});
  window->makeKeyAndVisible();
  auto bar = std::make_shared<Toolbar>(Rect{0, 0, 320, 44});
  window->addSubview(bar);
  int done = 0;
  bar->setBarStyle(BarStyle::Black);
  bar->setItems({BarButtonItem::flexibleSpace(),
                 BarButtonItem::withTitle("完成", BarButtonItem::Style::Bordered, [&done] { ++done; })});
  EXPECT_FALSE(bar->tapItem("")) << "a space is no button";
  EXPECT_FALSE(bar->tapItem("取消"));
  EXPECT_TRUE(bar->tapItem("完成"));
  EXPECT_EQ(done, 1);
  // A hidden bar refuses the tap although the item and its action are still in place, so done
  // stays at 1.
  bar->setHidden(true);
  EXPECT_FALSE(bar->tapItem("完成"));
  EXPECT_EQ(done, 1);
}

}  // namespace
