// The customer-service form's four rows: captions, values that grow, the
// text row's edit cycle and its touch gate, and the date-and-time buttons.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "hostkit/foundation/Observable.h"
#include "hostkit/ui/input/UiDriver.h"
#include "hostkit/ui/text/TextMeasure.h"
#include "hostkit/ui/views/Window.h"
#include "platform_sdk/Utils/QLExtensions.h"
#include "platform_sdk/View/UITableViewCell/QLServiceFormCells.h"

namespace {

using namespace hostkit;

// Fixture that puts single form rows into a visible window, so they can be tapped and typed into
// without the form screen around them. Googletest builds a new fixture for each test, so the
// window and its rows are not shared between tests.
class ServiceFormCells : public ::testing::Test {
 protected:
  void SetUp() override {
    TextMeasure::setMetric(std::make_shared<FixedAdvanceMetric>(10, 17));
    window->makeKeyAndVisible();
  }
  template <class Cell>
  std::shared_ptr<Cell> shown(const std::string& id, double y = 0) {
    auto cell = std::make_shared<Cell>(id);
    // The row is 320 wide and 44 high; y lets a test place a second row clear of the first.
    cell->setFrame(Rect{0, y, 320, 44});
    window->addSubview(cell);
    return cell;
  }
  std::shared_ptr<Window> window = std::make_shared<Window>(Rect{0, 0, 320, 480});
};

TEST_F(ServiceFormCells, RequiredCaptionsCarryAnOrangeSignThatAReusedCellHides) {
  auto cell = shown<QLServiceUploadFileCell>("file");
  cell->setInfo(std::string("Name"), std::string("a.png"), 320, true);
  // The three leading spaces make room for the sign, so the caption counts seven characters, 7 *
  // 10 = 70.
  EXPECT_EQ(cell->infoLabel->text(), "   Name");
  EXPECT_EQ(cell->infoLabel->frame().width, 70) << "as wide as its text";
  ASSERT_TRUE(cell->requiredIconLabel);
  EXPECT_EQ(cell->requiredIconLabel->text(), "*");
  EXPECT_EQ(cell->requiredIconLabel->textColor(), ql::rgb(255, 102, 0));
  EXPECT_EQ(cell->requiredIconLabel->superview(), cell->infoLabel.get());
  EXPECT_EQ(cell->valueLabel->frame().x, 10 + 70 + 10);
  EXPECT_EQ(cell->valueLabel->frame().width, 320 - 90 - 10);
  // The same cell is filled a second time, as a table does on reuse: the sign label stays in place
  // but hidden, and a missing value clears the old text.
  cell->setInfo(std::string("Name"), std::nullopt, 320, false);
  EXPECT_EQ(cell->infoLabel->text(), "Name");
  EXPECT_TRUE(cell->requiredIconLabel->isHidden());
  EXPECT_EQ(cell->valueLabel->text(), "");
  EXPECT_EQ(cell->endLine->frame().x, 10) << "an inner row's line starts 10 in";
  EXPECT_EQ(shown<QLServiceUploadFileCell>("fileend")->endLine->frame().x, 0) << "the last row's runs across";
}

TEST_F(ServiceFormCells, DropdownValueGrowsAndNeverShrinks) {
  auto cell = shown<QLServiceDropdownFormCell>("dropdown");
  EXPECT_EQ(cell->cellHeight, 44);
  EXPECT_EQ(cell->actionIcon->frame().x, 320 - 23);
  // Caption 40 wide: the value runs from 60 to 320 - 10 - 13 - 10, 23 characters a line.
  const std::string longValue = "aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk";
  // The value has 54 characters and 227 of width, so it takes three lines: 3 * 17 = 51, and the
  // row adds 10 for 61.
  cell->setInfo(std::string("Kind"), longValue, 320, false);
  EXPECT_EQ(cell->valueLabel->frame().x, 60);
  EXPECT_EQ(cell->valueLabel->frame().width, 320 - 60 - 10 - 13 - 10);
  EXPECT_EQ(cell->valueLabel->frame().height, 51);
  EXPECT_EQ(cell->cellHeight, 61);
  cell->setInfo(std::string("Kind"), std::string("short"), 320, false);
  EXPECT_EQ(cell->valueLabel->frame().height, 51) << "a reused row keeps the taller label";
  EXPECT_EQ(cell->valueLabel->text(), "short");
}

TEST_F(ServiceFormCells, ReturnEndsTheEditAndTheHeightFollowsTheText) {
  auto cell = shown<QLServiceFormCell>("text");
  std::vector<bool> shows;
  cell->showBlock = [&shows](QLServiceFormCell&, bool began) { shows.push_back(began); };
  // The row height has to be set before the text, because setInputText sizes the field to it: 44 -
  // 10 = 34.
  cell->currentHeight = 44;
  cell->setInfoLabelWithText(std::string("Note"), 320, false);
  cell->setInputText(std::string("hi"));
  EXPECT_EQ(cell->inputView->frame().x, 60);
  EXPECT_EQ(cell->inputView->frame().width, 250);
  EXPECT_EQ(cell->inputView->frame().height, 34);
  // Typing goes after "hi", giving 32 characters. At 250 wide a line holds 25, so the finished
  // text needs two lines.
  ASSERT_TRUE(UiDriver::typeInto(*cell->inputView, " aaaa bbbb cccc dddd eeee ffff"));
  EXPECT_TRUE(cell->isEditing);
  EXPECT_EQ(cell->inputView->frame().height, 34) << "it keeps its height while typing";
  // The line break acts as the done key: it is kept out of the text, gives up the focus, and only
  // then is the field measured again.
  ASSERT_TRUE(UiDriver::typeInto(*cell->inputView, "\n"));
  EXPECT_EQ(cell->inputView->text(), "hi aaaa bbbb cccc dddd eeee ffff") << "no line break";
  EXPECT_FALSE(cell->inputView->isFirstResponder());
  EXPECT_FALSE(cell->isEditing);
  EXPECT_EQ(cell->inputView->frame().height, 2 * 17 + 10);
  EXPECT_EQ(cell->currentHeight, 2 * 17 + 10 + 10);
  EXPECT_EQ(shows, (std::vector<bool>{true, false}));
  // One line would need less, but the field takes its height from currentHeight, 54 - 10 = 44, and
  // not from the new text.
  cell->setInputText(std::string("x"));
  EXPECT_EQ(cell->inputView->frame().height, cell->currentHeight - 10) << "a stored height is kept";
}

TEST_F(ServiceFormCells, WhileOneRowIsEditedTheOthersTakeNoTouchesAndSubscriptionsEnd) {
  // The subscriptions are made with this object, which lives until the test ends, so only the
  // death of a cell can end one below.
  auto screen = std::make_shared<int>(0);
  Observable<bool> isEditing(false);
  auto first = shown<QLServiceFormCell>("text", 0);
  auto second = shown<QLServiceFormCell>("text", 50);
  first->observe(isEditing, screen);
  second->observe(isEditing, screen);
  EXPECT_EQ(isEditing.subscriberCount(), 2u);
  // Typing comes before the flag is set, since a row tells from its own edit state whether the
  // change should lock it.
  ASSERT_TRUE(UiDriver::typeInto(*first->inputView, "a"));
  isEditing.set(true);
  EXPECT_TRUE(first->inputView->isUserInteractionEnabled());
  EXPECT_FALSE(second->inputView->isUserInteractionEnabled());
  EXPECT_FALSE(UiDriver::tap(*second->inputView)) << "the other row does not start editing";
  first->endEdit();
  isEditing.set(false);
  EXPECT_TRUE(second->inputView->isUserInteractionEnabled());

  // The window also holds the cell, so it must leave the window before reset can destroy it. The
  // last set then notifies only the surviving row.
  second->removeFromSuperview();
  second.reset();
  EXPECT_EQ(isEditing.subscriberCount(), 1u) << "a dead cell's subscription ends";
  isEditing.set(true);
}

TEST_F(ServiceFormCells, DateAndTimeButtonsShowPromptsAndAskForPickers) {
  auto cell = shown<QLServiceDatetimeCell>("datetime");
  std::vector<bool> asked;
  cell->selectBlock = [&asked](QLServiceDatetimeCell&, bool isDate) { asked.push_back(isDate); };
  cell->setInfo(std::string("When"), std::nullopt, std::nullopt, 320, true);
  EXPECT_EQ(cell->dateButton->title(), "选择日期");
  EXPECT_EQ(cell->timeButton->title(), "选择时间");
  EXPECT_EQ(cell->dateButton->frame().x, 10 + 70 + 10);
  // The date button starts at 90 and is 100 wide; a gap of 5 puts the time button at 195.
  EXPECT_EQ(cell->timeButton->frame().x, 90 + 100 + 5);
  cell->updateDate(std::string("2026-12-16"));
  cell->updateTime(std::string("09:05"));
  EXPECT_EQ(cell->dateButton->title(), "2026-12-16");
  // Time is tapped before date so that the recorded order, false then true, shows which button
  // sent which flag.
  ASSERT_TRUE(UiDriver::tap(*cell->timeButton));
  ASSERT_TRUE(UiDriver::tap(*cell->dateButton));
  EXPECT_EQ(asked, (std::vector<bool>{false, true}));
}

}  // namespace
