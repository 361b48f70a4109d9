// The user-centre and my-tickets rows in a table that reuses them, the
// dropdown sheet and the growing text view.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "hostkit/app/RunLoop.h"
#include "hostkit/ui/input/UiDriver.h"
#include "hostkit/ui/text/TextMeasure.h"
#include "hostkit/ui/views/Window.h"
#include "platform_sdk/Model/DropdownSelector/QLDropdownSelector.h"
#include "platform_sdk/Utils/QLExtensions.h"
#include "platform_sdk/View/QLHPGrowingTextView/QLHPGrowingTextView.h"
#include "platform_sdk/View/UITableViewCell/QLMyServiceTableViewCell.h"
#include "platform_sdk/View/UITableViewCell/QLUserCenterMainViewCell.h"
#include "tests/support/hostkit/SteppedClock.h"

namespace {

using namespace hostkit;

// Eighteen refreshes, the step used below to finish animations, are 0.3 seconds at 60 a second.
void step(int refreshes) { RunLoop::main().stepRefreshes(refreshes); }

class KitCells : public ::testing::Test {
 protected:
  void SetUp() override {
    TextMeasure::setMetric(std::make_shared<FixedAdvanceMetric>(10, 17));
    window->makeKeyAndVisible();
  }
  testsupport::SteppedClock clock;
  std::shared_ptr<Window> window = std::make_shared<Window>(Rect{0, 0, 320, 480});
};

// The user-centre list: rows shown from items, one reuse id.
class CentreRows : public TableDataSource {
 public:
  std::vector<QLUserCenterMainItem> items;
  // Counts the cells built, not the rows shown, so that a test can tell reuse from a fresh cell.
  int made = 0;
  size_t numberOfRows(TableView&, size_t) override { return items.size(); }
  std::shared_ptr<TableCell> cellForRow(TableView& table, const IndexPath& path) override {
    // The cast is unchecked. It holds because this source hands the table cells of this one type
    // only; an empty queue gives null, which stays null through the cast.
    auto cell = std::static_pointer_cast<QLUserCenterMainViewCell>(
        table.dequeueReusableCell(QLUserCenterMainViewCell::kReuseIdentifier));
    if (!cell) {
      ++made;
      cell = std::make_shared<QLUserCenterMainViewCell>();
    }
    // Runs for new and reused cells alike, so an update has to set both states of whatever it
    // touches: anything left alone would still show the previous row.
    cell->updateCell(items[path.row]);
    return cell;
  }
};

// The third value of an item picks the look of its row: a plain title gets the arrow, the two
// binding kinds get a badge with the content to its left. The fourth marks the last row, which has
// no separator.
TEST_F(KitCells, UserCentreRowsShowArrowOrContentWithBadgeAcrossReuse) {
  auto rows = std::make_shared<CentreRows>();
  rows->items = {{"修改密码", "", "title", false},
                 {"绑定邮箱", "a@b.cn", "bindEmail", false},
                 {"绑定手机", "", "bindMobile", true}};
  auto table = std::make_shared<TableView>(Rect{0, 0, 320, 480});
  window->addSubview(table);
  table->setDataSource(rows);
  table->reloadData();
  // Looks the cell up on each use, so the checks after the rows are shown again read the cell then
  // in place.
  auto cell = [&](size_t row) { return static_cast<QLUserCenterMainViewCell*>(table->cellForRow({0, row})); };
  ASSERT_NE(cell(0), nullptr);
  EXPECT_FALSE(cell(0)->arrowImageView->isHidden());
  EXPECT_TRUE(cell(0)->contentLabel->isHidden() && cell(0)->bindLabel->isHidden());
  EXPECT_FALSE(cell(0)->middleLine->isHidden());
  EXPECT_TRUE(cell(1)->arrowImageView->isHidden());
  EXPECT_EQ(cell(1)->contentLabel->text(), "a@b.cn");
  EXPECT_EQ(cell(1)->bindLabel->text(), "立即验证");
  // Four characters of 10 make 40. With 10 points kept at the right, the badge starts at 270, and
  // the content ends 10 before that, at 260.
  EXPECT_EQ(cell(1)->bindLabel->frame().width, 40) << "as wide as the badge text";
  EXPECT_EQ(cell(1)->bindLabel->frame().x, 320 - 10 - 40);
  EXPECT_EQ(cell(1)->contentLabel->frame().x + cell(1)->contentLabel->frame().width, 320 - 10 - 40 - 10);
  EXPECT_EQ(cell(1)->arrowImageView->frame().x, 320 - 24);
  EXPECT_EQ(cell(2)->bindLabel->text(), "立即绑定");
  EXPECT_EQ(cell(2)->contentLabel->text(), "");
  EXPECT_TRUE(cell(2)->middleLine->isHidden()) << "the last row has no separator";

  // The e-mail row's cell shown again for the phone row; the last row's cell
  // for a row that is no longer last.
  std::swap(rows->items[1], rows->items[2]);
  // The mark for the last row moved along with its item in the swap. Cleared here, it leaves no
  // row marked, so the separator is expected back on row 2 as well.
  rows->items[1].isEnd = false;
  table->showRowAgain({0, 1});
  table->showRowAgain({0, 2});
  EXPECT_EQ(rows->made, 3) << "rows come back in reused cells";
  EXPECT_EQ(cell(1)->bindLabel->text(), "立即绑定");
  EXPECT_EQ(cell(2)->bindLabel->text(), "立即验证");
  EXPECT_FALSE(cell(2)->middleLine->isHidden()) << "the separator is back";
}

// One cell without a table is filled again and again, as reuse would do, so colours and line
// position must be set both ways on each update.
TEST_F(KitCells, TicketRowsReadTheirFieldsAndMarkTheLastRow) {
  QLMyServiceTableViewCell cell("ticket");
  cell.setFrame(Rect{0, 0, 320, 44});
  // The left edges of the three columns and the right end. Each text stops 10 short of the next
  // edge: the number runs from 5 to 110, 105 wide, and the status gets 90.
  const QLMyServiceTableViewCell::Columns columns{5, 120, 220, 320};
  cell.upadateCell(QLDict{{"appealcode", 12345}, {"type", "账号"}, {"if_gamer_view", "1"}}, true, columns);
  EXPECT_EQ(cell.appealNumberLabel->text(), "12345");
  EXPECT_EQ(cell.problemLabel->text(), "账号");
  EXPECT_EQ(cell.statusLabel->text(), "") << "no status";
  EXPECT_EQ(cell.appealNumberLabel->frame().width, 120 - 10 - 5);
  EXPECT_EQ(cell.statusLabel->frame().width, 320 - 220 - 10);
  EXPECT_EQ(cell.statusLabel->textColor(), ql::rgb(153, 153, 153)) << "seen: grey";
  EXPECT_EQ(cell.endLine->frame().x, 0);
  EXPECT_EQ(cell.endLine->lineColor(), ql::rgb(200, 200, 200));

  // False, the string 0, null and an absent key all count as not yet seen and give black text; the
  // string 1 and true count as seen.
  for (const QLDict& seen : {QLDict{{"if_gamer_view", false}}, QLDict{{"if_gamer_view", "0"}},
                             QLDict{{"if_gamer_view", nullptr}}, QLDict::object()}) {
    cell.upadateCell(seen, false, columns);
    EXPECT_EQ(cell.appealNumberLabel->textColor(), (Color{0, 0, 0, 1})) << seen.dump();
  }
  cell.upadateCell(QLDict{{"if_gamer_view", true}}, false, columns);
  EXPECT_EQ(cell.problemLabel->textColor(), ql::rgb(153, 153, 153));
  EXPECT_EQ(cell.endLine->frame().x, 10) << "moved from the last row: inset again";
  EXPECT_EQ(cell.endLine->lineColor(), ql::rgb(221, 221, 221));
  EXPECT_EQ(cell.endLine->frame().y, 43);
}

// The sheet is shown twice. Choosing a row reports its index, and both a choice and a tap on the
// backdrop start the fade that ends with the sheet leaving its host.
TEST_F(KitCells, DropdownSheetChoosesClosesAndFades) {
  auto host = std::make_shared<View>(Rect{0, 0, 320, 480});
  window->addSubview(host);
  auto sheet = QLDropdownSelector::initWithFrame(Rect{20, 100, 280, 220});
  // One row has text, one lacks the key and one holds a number, which has to be shown as text.
  sheet->dataArray = QLDict::array({QLDict{{"name", "一"}}, QLDict{{"id", 2}}, QLDict{{"name", 3}}});
  sheet->valueKey = "name";
  std::vector<long> chosen;
  sheet->selectionBlock = [&chosen](long row) { chosen.push_back(row); };
  sheet->titleLabel->setText("选择");
  sheet->showInView(*host);
  ASSERT_EQ(sheet->backControl->superview(), host.get());
  // The alpha on show, which trails the one set while the fade runs.
  EXPECT_EQ(sheet->backView->presentedAlpha(), 0);
  step(18);
  EXPECT_EQ(sheet->backView->presentedAlpha(), 1);
  EXPECT_EQ(sheet->backControl->backgroundColor(), (Color{0, 0, 0, 0.5}));
  // The title bar takes 44 of the sheet's height and the rows get the rest.
  EXPECT_EQ(sheet->tableView->frame().height, 220 - 44);
  auto text = [&](size_t row) {
    return static_cast<QLDropdownCell*>(sheet->tableView->cellForRow({0, row}))->titleLabel->text();
  };
  EXPECT_EQ(text(0), "一");
  EXPECT_EQ(text(1), "") << "no value under the key";
  EXPECT_EQ(text(2), "3");
  ASSERT_TRUE(sheet->tableView->tapRow({0, 2}));
  EXPECT_EQ(chosen, std::vector<long>{2});
  IndexPath selected;
  // The choice is dropped from the table at once, so that a sheet shown again does not come up
  // with an old row marked.
  EXPECT_FALSE(sheet->tableView->selectedRow(selected));
  // The backdrop stays in the host until the fade is over; checked any earlier, it could still be
  // there.
  step(18);
  EXPECT_EQ(sheet->backControl->superview(), nullptr);

  // Empty: only the backdrop closes it; without a block a choice only closes.
  sheet->dataArray = QLDict::array();
  sheet->selectionBlock = nullptr;
  // The same sheet gets a new frame between showings, and the second showing must lay itself out
  // from it.
  sheet->setFrame(Rect{20, 300, 280, 150});
  sheet->showInView(*host);
  EXPECT_EQ(sheet->backView->frame().y, 300);
  EXPECT_EQ(sheet->tableView->frame().height, 150 - 44);
  step(18);
  EXPECT_EQ(sheet->tableView->numberOfRows(0), 0u);
  ASSERT_TRUE(UiDriver::tap(*sheet->backControl));
  step(18);
  EXPECT_EQ(sheet->backControl->superview(), nullptr);
}

TEST_F(KitCells, GrowingTextViewResizesOnlyWhenToldOrWhenAllowed) {
  auto view = std::make_shared<QLHPGrowingTextView>(Rect{0, 0, 100, 34});
  window->addSubview(view);
  view->setContentInset(EdgeInsets{20, 20, 20, 20});
  // The insets asked for are not taken over: 20 on every side still reads as 5 at the top and 0 at
  // the left, so text has the full 100 points of width.
  EXPECT_EQ(view->contentInset().top, 5);
  EXPECT_EQ(view->contentInset().left, 0);
  view->originHeight = 34;
  std::vector<double> heights;
  view->heightChangeBlock = [&heights](double height) { heights.push_back(height); };
  // 10 characters a line, 17 a line high: three lines are 51 + 10.
  view->setText("aaaa bbbb cccc dddd eeee");
  ASSERT_TRUE(UiDriver::typeInto(*view, " ffff"));
  EXPECT_EQ(view->frame().height, 34) << "no resizing while it is off";
  // A direct call resizes even while the automatic resizing is off. The typed text breaks into
  // three lines of two words, giving 61.
  view->resetHeight(false);
  EXPECT_EQ(view->frame().height, 17 * 3 + 10);
  view->resetHeight(false);
  EXPECT_EQ(heights, std::vector<double>{61}) << "an unchanged height is not told";

  view->shouldResetHeight = true;
  // One line would need only 17 + 10 = 27, below the 34 set as the original height.
  view->setText("a");
  EXPECT_EQ(view->frame().height, 34) << "at once, clamped to the smallest height";
  view->maxHeight = 40;
  // Breaks after the second word, as three would need 11 characters. Two lines make 34 + 10 = 44,
  // cut to the 40 allowed.
  ASSERT_TRUE(UiDriver::typeInto(*view, " bbbb cccc dddd"));
  EXPECT_EQ(view->frame().height, 40) << "typed: to the largest height";
  // The frame has its final height immediately, while the one on show grows towards it over the
  // following refreshes.
  EXPECT_LT(view->presentedFrame().height, 40) << "animated";
  step(18);
  EXPECT_EQ(view->presentedFrame().height, 40);
  EXPECT_EQ(heights, (std::vector<double>{61, 34, 40}));
}

}  // namespace
