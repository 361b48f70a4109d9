/*
 * Checks how a table view lays out rows, reuses cells and routes taps, using a data source that
 * keeps a log. A test sets the row heights, reloads the table and then compares its geometry with
 * the log of rows asked for, cells made and taps received. The table is 100 points high, so with
 * 44 point rows only a few have cells at once. The source must be told its heights before the
 * reload, because layout is worked out from them there.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "hostkit/ui/containers/TableView.h"
#include "hostkit/ui/input/UiDriver.h"
#include "hostkit/ui/views/Window.h"

namespace {

using namespace hostkit;

// Rows of given heights; each cell has a button; the source counts what it is asked.
class Rows : public TableDataSource {
 public:
  std::vector<double> heights;
  std::vector<IndexPath> asked;
  std::vector<IndexPath> selected;
  std::vector<size_t> buttonTaps;
  int made = 0;

  size_t numberOfRows(TableView&, size_t) override { return heights.size(); }
  double heightForRow(TableView&, const IndexPath& path) override { return heights[path.row]; }
  std::shared_ptr<TableCell> cellForRow(TableView& table, const IndexPath& path) override {
    asked.push_back(path);
    // The last row has its own identifier, so a cell left by an ordinary row is not handed to it,
    // nor the other way round.
    const std::string id = path.row + 1 == heights.size() ? "cellend" : "cell";
    auto cell = table.dequeueReusableCell(id);
    if (!cell) {
      ++made;
      cell = std::make_shared<TableCell>(id);
      auto button = std::make_shared<Button>(Rect{0, 0, 30, 30});
      button->setTag(7);
      // The row is looked up at tap time, because a reused cell may by then show another row than
      // the one it was made for. The cell is captured as a raw pointer: the cell owns the button,
      // so a shared pointer here would keep both alive for good.
      button->addTarget([this, &table, raw = cell.get()](Button&) {
        IndexPath at;
        if (table.indexPathForCell(*raw, at)) buttonTaps.push_back(at.row);
      });
      cell->addSubview(button);
    }
    // Set for new and reused cells alike, or a reused one would still show its former row's text.
    cell->textLabel().setText("row " + std::to_string(path.row));
    return cell;
  }
  void didSelectRow(TableView&, const IndexPath& path) override { selected.push_back(path); }
};

class TableViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_shared<Window>(Rect{0, 0, 320, 480});
    window->makeKeyAndVisible();
    table = std::make_shared<TableView>(Rect{0, 0, 320, 100});
    window->addSubview(table);
    rows = std::make_shared<Rows>();
    table->setDataSource(rows);
  }
  std::shared_ptr<Window> window;
  std::shared_ptr<TableView> table;
  std::shared_ptr<Rows> rows;
};

TEST_F(TableViewTest, OnlyRowsOnScreenHaveCellsAndCellsAreReusedById) {
  rows->heights = std::vector<double>(10, 44);
  table->reloadData();
  // 100 points show rows 0 to 2; the content is every row.
  EXPECT_EQ(rows->asked.size(), 3u);
  EXPECT_EQ(table->contentSize().height, 440);
  ASSERT_NE(table->cellForRow({0, 2}), nullptr);
  EXPECT_EQ(table->cellForRow({0, 3}), nullptr);

  // The content ends at 440 and the table is 100 high, so the offset becomes 440 - 100 = 340. Row
  // 7 spans 308 to 352 and is still partly in view.
  table->scrollToRow({0, 9}, ScrollPosition::Bottom, false);
  EXPECT_DOUBLE_EQ(table->contentOffset().y, 340);
  ASSERT_NE(table->cellForRow({0, 9}), nullptr);
  EXPECT_EQ(table->cellForRow({0, 9})->reuseIdentifier(), "cellend");
  EXPECT_EQ(table->cellForRow({0, 0}), nullptr);
  // Rows 7 and 8 took cells that rows 0 to 2 left; only the end row needed a new one.
  EXPECT_EQ(rows->made, 4);

  // Showing a row again asks the source again and reuses its own cell.
  TableCell* before = table->cellForRow({0, 8});
  table->showRowAgain({0, 8});
  EXPECT_EQ(rows->asked.back(), (IndexPath{0, 8}));
  EXPECT_EQ(table->cellForRow({0, 8}), before);
}

TEST_F(TableViewTest, ZeroHeightRowsTakeNoRoomAndOneRowReloadsWithItsHeight) {
  rows->heights = {44, 0, 44};
  table->reloadData();
  EXPECT_EQ(table->contentSize().height, 88);
  EXPECT_DOUBLE_EQ(table->rectForRow({0, 2}).y, 44);

  rows->heights[0] = 0;
  // Emptied so that front() below is the first row asked for by the partial reload.
  rows->asked.clear();
  table->reloadRows({{0, 0}}, RowAnimation::Top);
  EXPECT_EQ(table->lastRowAnimation(), RowAnimation::Top);
  EXPECT_EQ(rows->asked.front(), (IndexPath{0, 0}));
  // The heights are now 0, 0 and 44, so row 2 moves up to the top although only row 0 was
  // reloaded.
  EXPECT_DOUBLE_EQ(table->rectForRow({0, 2}).y, 0);
  EXPECT_DOUBLE_EQ(table->cellForRow({0, 0})->frame().height, 0);
  EXPECT_EQ(table->contentSize().height, 44);
}

TEST_F(TableViewTest, HeaderAndFooterFrameTheRows) {
  table->setTableHeaderView(std::make_shared<View>(Rect{0, 0, 10, 20}));
  table->setTableFooterView(std::make_shared<View>(Rect{0, 0, 10, 30}));
  rows->heights = {44};
  table->reloadData();
  EXPECT_DOUBLE_EQ(table->rectForRow({0, 0}).y, 20);
  // The header's 20 and the row's 44 put the footer at 64, and its own 30 bring the content to 94.
  EXPECT_DOUBLE_EQ(table->tableFooterView()->frame().y, 64);
  EXPECT_DOUBLE_EQ(table->tableHeaderView()->frame().width, 320);
  EXPECT_EQ(table->contentSize().height, 94);
}

TEST_F(TableViewTest, TappingARowSelectsItAndACellsControlActsForItsRow) {
  rows->heights = std::vector<double>(6, 44);
  table->reloadData();
  // Row 4 spans 176 to 220, below the 100 points in view.
  EXPECT_TRUE(table->tapRow({0, 4}));  // scrolled into view first
  ASSERT_EQ(rows->selected.size(), 1u);
  EXPECT_EQ(rows->selected[0], (IndexPath{0, 4}));
  IndexPath chosen;
  ASSERT_TRUE(table->selectedRow(chosen));
  EXPECT_TRUE(table->cellForRow({0, 4})->isSelected());
  table->deselectRow({0, 4}, true);
  EXPECT_FALSE(table->selectedRow(chosen));
  EXPECT_FALSE(table->cellForRow({0, 4})->isSelected());
  // Six rows end at index 5, so a path past the end is refused.
  EXPECT_FALSE(table->tapRow({0, 6}));

  // The driver taps a control inside a scrolled row at its place on screen.
  View* button = nullptr;
  for (auto& sub : table->cellForRow({0, 4})->subviews())
    if (sub->tag() == 7) button = sub.get();
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(UiDriver::tap(*button));
  EXPECT_EQ(rows->buttonTaps, std::vector<size_t>{4});
}

TEST_F(TableViewTest, TheTableHoldsItsSourceWeakly) {
  rows->heights = {44};
  table->reloadData();
  // The fixture held the last strong reference, so the next reload finds no source and drops the
  // row shown before.
  rows.reset();
  table->reloadData();
  EXPECT_TRUE(table->visibleRows().empty());
}

}  // namespace
