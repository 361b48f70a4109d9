// Views that hold more than they show scroll: a finger dragged on them, or
// on a view inside them, moves their content instead of tapping; the mouse
// wheel moves the content under the pointer.
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "hostkit/ui/alerts/Pickers.h"
#include "hostkit/ui/containers/ScrollView.h"
#include "hostkit/ui/input/TouchRouter.h"
#include "hostkit/ui/text/TextInputs.h"
#include "hostkit/ui/views/Controls.h"
#include "hostkit/ui/views/WebView.h"
#include "hostkit/ui/views/Window.h"
#include "tests/support/hostkit/KitFrame.h"

namespace {

using namespace hostkit;

class Scrolling : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_shared<Window>(Rect{0, 0, 320, 480});
    window->makeKeyAndVisible();
  }
  void TearDown() override { window->setHidden(true); }
  static std::string lines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) text += "line " + std::to_string(i) + "\n";
    return text + "last";
  }

  std::shared_ptr<Window> window;
};

TEST_F(Scrolling, ADragOnAButtonInAScrollViewScrollsItAndTapsNothing) {
  auto scroll = std::make_shared<ScrollView>(Rect{0, 0, 320, 200});
  scroll->setContentSize(Size{320, 1000});
  window->addSubview(scroll);
  auto button = std::make_shared<Button>(Rect{0, 0, 320, 100});
  int taps = 0;
  button->addTarget([&taps](Button&) { ++taps; });
  scroll->addSubview(button);

  testsupport::dragKit({100, 80}, {100, 20});
  EXPECT_EQ(scroll->contentOffset().y, 60) << "the content follows the finger";
  EXPECT_EQ(taps, 0) << "a drag is no tap";
  testsupport::dragKit({100, 30}, {103, 33});
  EXPECT_EQ(taps, 1) << "a finger that barely moves still taps";
  EXPECT_EQ(scroll->contentOffset().y, 60);
  testsupport::dragKit({100, 190}, {100, -2000}, 0, 10);
  EXPECT_EQ(scroll->contentOffset().y, 800) << "no further than the content's end";

  EXPECT_TRUE(TouchRouter::shared().scrollWheel(Point{50, 50}, 0, -2));
  EXPECT_EQ(scroll->contentOffset().y, 800 - 2 * Scrollable::kWheelStep) << "two notches up";
  EXPECT_FALSE(TouchRouter::shared().scrollWheel(Point{50, 300}, 0, 1)) << "nothing scrolls there";

  scroll->setScrollEnabled(false);
  EXPECT_FALSE(TouchRouter::shared().scrollWheel(Point{50, 50}, 0, 1));
}

TEST_F(Scrolling, ATextOrPageLongerThanItsViewScrollsToItsEndAndAShortOneDoesNot) {
  auto text = std::make_shared<TextView>(Rect{0, 0, 200, 100});
  text->setEditable(false);
  text->setText(lines(3));
  window->addSubview(text);
  EXPECT_FALSE(TouchRouter::shared().scrollWheel(Point{50, 50}, 0, 1)) << "all of it shows";

  text->setText(lines(40));
  const double end = text->contentSize().height - 100;
  ASSERT_GT(end, 300);
  testsupport::dragKit({50, 90}, {50, 10});
  EXPECT_EQ(text->contentOffsetY(), 80);
  EXPECT_TRUE(TouchRouter::shared().scrollWheel(Point{50, 50}, 0, 1000));
  EXPECT_EQ(text->contentOffsetY(), end);

  auto page = std::make_shared<WebView>(Rect{0, 200, 200, 100});
  page->loadHTMLString("<p>" + lines(40) + "</p>", "");
  window->addSubview(page);
  EXPECT_TRUE(TouchRouter::shared().scrollWheel(Point{50, 250}, 0, 1));
  EXPECT_EQ(page->contentOffsetY(), Scrollable::kWheelStep);
  page->setScrollEnabled(false);
  EXPECT_FALSE(TouchRouter::shared().scrollWheel(Point{50, 250}, 0, 1));
}

TEST_F(Scrolling, EditingScrollsATextViewToKeepTheCaretInSight) {
  auto text = std::make_shared<TextView>(Rect{0, 0, 200, 100});
  text->setText(lines(40));
  window->addSubview(text);
  ASSERT_TRUE(text->becomeFirstResponder());
  const double end = text->contentSize().height - 100;
  EXPECT_EQ(text->contentOffsetY(), end) << "the caret starts at the end";
  text->setCaret(0);
  EXPECT_EQ(text->contentOffsetY(), 0) << "and takes the view back to the top";
  text->resignFirstResponder();
}

// A person turns a picker's wheel by dragging on it, a row for each row's
// height (32 points), or with the mouse wheel over it, a row a notch.
TEST_F(Scrolling, APickersWheelTurnsByDragAndByTheMouseWheelAndStopsAtItsEnds) {
  const std::vector<std::string> rows = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"};
  auto picker = std::make_shared<PickerView>(Rect{0, 200, 320, 216});
  picker->setDataSource({[&rows] { return static_cast<long>(rows.size()); },
                         [&rows](long row) { return rows[static_cast<size_t>(row)]; }});
  std::vector<long> told;
  picker->setDidSelectRow([&told](PickerView&, long row) { told.push_back(row); });
  window->addSubview(picker);

  testsupport::dragKit({160, 380}, {160, 300});  // 80 points up: two rows down the wheel
  EXPECT_EQ(picker->selectedRow(), 2);
  EXPECT_EQ(told, (std::vector<long>{1, 2})) << "each row as the wheel passes it";
  TouchRouter::shared().scrollWheel({160, 300}, 0, 1);
  EXPECT_EQ(picker->displayedText(), "d");
  TouchRouter::shared().scrollWheel({160, 300}, 0, -10);
  EXPECT_EQ(picker->selectedRow(), 0);
  told.clear();
  TouchRouter::shared().scrollWheel({160, 300}, 0, -1);
  EXPECT_TRUE(told.empty()) << "at its end the wheel stops and tells nobody";
}

// A date picker's wheels turn one at a time: the one under the finger or
// the pointer, the others staying; a day past the month's end is its last.
TEST_F(Scrolling, ADatePickersWheelUnderTheFingerOrPointerTurnsAlone) {
  std::tm start{};
  start.tm_year = 2023 - 1900;
  start.tm_mon = 0;
  start.tm_mday = 31;
  start.tm_hour = 10;
  start.tm_isdst = -1;
  auto picker = std::make_shared<DatePicker>(Rect{0, 200, 320, 216});
  picker->setMode(DatePickerMode::Date);
  picker->setDate(static_cast<double>(std::mktime(&start)), false);
  int changes = 0;
  picker->addValueChangedAction([&changes](DatePicker&) { ++changes; });
  window->addSubview(picker);

  testsupport::dragKit({170, 380}, {170, 340});  // the month wheel (its middle third), a row
  EXPECT_EQ(picker->displayedText(), "2023-02-28");
  EXPECT_EQ(changes, 1);
  TouchRouter::shared().scrollWheel({60, 300}, 0, 1);  // the year wheel
  EXPECT_EQ(picker->displayedText(), "2024-02-28");
  TouchRouter::shared().scrollWheel({280, 300}, 0, -1);  // the day wheel, up
  EXPECT_EQ(picker->displayedText(), "2024-02-27");

  picker->setMinimumDate(picker->date());
  TouchRouter::shared().scrollWheel({280, 300}, 0, -1);
  EXPECT_EQ(picker->displayedText(), "2024-02-27") << "no earlier than the earliest date";
}

}  // namespace
