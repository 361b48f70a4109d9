/*
 * Renders wheel pickers to pixels and checks what can be seen: the selected row dark in the
 * middle, its neighbours grey, one wheel for each part of a date. A test sets the picker's state
 * without animation, draws it into a DrawnView and asks inkIn what text a band holds. Each change
 * of state needs a new DrawnView, because the checks read the drawn pixels and not the picker.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "hostkit/ui/alerts/Pickers.h"
#include "tests/hostkit/ui/DrawnView.h"
#include "tests/support/hostkit/LocalTimeZone.h"

namespace {

using namespace hostkit;
using testsupport::DrawnView;
using testsupport::Rgba;

constexpr Rgba kRuleGrey{199, 199, 204, 255};

// Whether the band of rows [top, top + height) holds dark (selected) or
// only grey (other rows') text in the columns [left, left + width).
struct Ink {
  bool dark = false;
  bool grey = false;
};
// Samples one pixel per point and judges by red alone: below 60 is dark, 121 to 169 is grey. The
// rule grey, with red 199, sets neither flag.
Ink inkIn(const DrawnView& drawn, const Rect& band) {
  Ink ink;
  for (double y = band.y; y < band.y + band.height; y += 1)
    for (double x = band.x; x < band.x + band.width; x += 1) {
      const Rgba p = drawn.at(x, y);
      // A transparent pixel may well have red 0 and would otherwise pass for dark text.
      if (p[3] < 200) continue;
      if (p[0] < 60) ink.dark = true;
      if (p[0] > 120 && p[0] < 170) ink.grey = true;
    }
  return ink;
}

TEST(PickerDrawingTest, TheSelectedRowStandsDarkInTheMiddleWithGreyNeighbours) {
  auto picker = std::make_shared<PickerView>(Rect{0, 0, 320, 216});
  const std::vector<std::string> rows{"one", "two", "three", "four", "five"};
  picker->setDataSource(PickerView::DataSource{[&rows] { return static_cast<long>(rows.size()); },
                                               [&rows](long row) { return rows[static_cast<size_t>(row)]; }});
  picker->selectRow(0, false);
  const DrawnView first(*picker);
  // With rows 32 points high the middle one spans (216 - 32) / 2 = 92 to 124, so this band lies
  // inside it and the next one inside the row below.
  EXPECT_TRUE(inkIn(first, Rect{100, 96, 120, 24}).dark);
  EXPECT_TRUE(inkIn(first, Rect{100, 128, 120, 24}).grey);  // "two" below
  const Ink above = inkIn(first, Rect{0, 0, 320, 92});      // nothing above the first row
  EXPECT_FALSE(above.dark || above.grey);
  EXPECT_FALSE(first.anyNear(Rect{0, 91, 320, 2}, kRuleGrey, 6));

  picker->setShowsSelectionIndicator(true);
  picker->selectRow(4, false);
  const DrawnView last(*picker);
  EXPECT_TRUE(inkIn(last, Rect{100, 64, 120, 24}).grey);  // "four" above
  EXPECT_FALSE(inkIn(last, Rect{0, 124, 320, 92}).grey);
  EXPECT_TRUE(last.anyNear(Rect{0, 91, 320, 2}, kRuleGrey, 6));
  EXPECT_TRUE(last.anyNear(Rect{0, 124, 320, 2}, kRuleGrey, 6));
}

TEST(DatePickerDrawingTest, EachModeShowsOneWheelPerPartOfTheValue) {
  testsupport::LocalTimeZone zone("UTC0");
  struct Case {
    DatePickerMode mode;
    std::vector<double> wheelCentres;  // shares of the width
  };
  const Case cases[] = {
      {DatePickerMode::Time, {0.25, 0.75}},
      {DatePickerMode::Date, {0.2, 0.55, 0.85}},
      {DatePickerMode::DateAndTime, {0.25, 0.625, 0.875}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    auto picker = std::make_shared<DatePicker>(Rect{0, 0, 320, 216});
    picker->setMode(c.mode);
    picker->setDate(1700000000, false);  // 2023-11-14 22:13 UTC
    const DrawnView drawn(*picker);
    for (double centre : c.wheelCentres) {
      // A centre of 0.25 gives 320 * 0.25 - 20 = 60, a band from 60 to 100 across.
      const Rect middle{320 * centre - 20, 96, 40, 24};
      EXPECT_TRUE(inkIn(drawn, middle).dark) << centre;
      EXPECT_TRUE(inkIn(drawn, Rect{middle.x, 128, 40, 24}).grey) << centre;
    }
  }
}

}  // namespace
