/*
 * Draws tables and a scroll view to pixels and checks separators, selection colours, header and
 * footer, and the cutting of content at the view's edge. The table fixture is 100 points high over
 * ten white rows of 44 points, so a pixel's y plus the content offset tells which row it must
 * show. Each test changes the offset or a style and draws again, since a DrawnView shows the state
 * at the time it was made.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "hostkit/ui/containers/TableView.h"
#include "tests/hostkit/ui/DrawnView.h"

namespace {

using namespace hostkit;
using testsupport::DrawnView;
using testsupport::Rgba;

constexpr Rgba kSeparatorGrey{199, 199, 204, 255};
constexpr Rgba kWhiteRows{255, 255, 255, 255};

// Ten white rows of 44 points; the source counts the cells it makes.
class TenRows : public TableDataSource {
 public:
  int made = 0;
  size_t numberOfRows(TableView&, size_t) override { return 10; }
  std::shared_ptr<TableCell> cellForRow(TableView& table, const IndexPath&) override {
    // Asks for a used cell first and makes one only if there is none. The identifier must match
    // the one the cell is made with, or no cell would be found again.
    auto cell = table.dequeueReusableCell("row");
    if (!cell) {
      ++made;
      cell = std::make_shared<TableCell>("row");
      // An opaque white tells a drawn row from a pixel nothing was drawn on, which has alpha 0.
      cell->setBackgroundColor(Color{1, 1, 1, 1});
    }
    return cell;
  }
};

class TableDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    table = std::make_shared<TableView>(Rect{0, 0, 320, 100});
    rows = std::make_shared<TenRows>();
    table->setDataSource(rows);
    table->reloadData();
  }
  std::shared_ptr<TableView> table;
  std::shared_ptr<TenRows> rows;
};

TEST_F(TableDrawingTest, RowsOnScreenDrawSeparatorsThatScrollWithThem) {
  EXPECT_EQ(rows->made, 3);  // rows 0 to 2 reach into the 100 points shown
  // At two pixels a point, a separator fills the last half point of its row: 43.75 falls on the
  // line, 43.25 on the white just above it.
  const DrawnView top(*table, 2);
  EXPECT_TRUE(DrawnView::near(top.at(100, 43.75), kSeparatorGrey, 6));
  EXPECT_TRUE(DrawnView::near(top.at(100, 87.75), kSeparatorGrey, 6));
  EXPECT_TRUE(DrawnView::near(top.at(100, 43.25), kWhiteRows, 2));
  EXPECT_TRUE(DrawnView::near(top.at(10, 43.75), kWhiteRows, 2));  // separators start 15 points in

  // Content at 43.75 moves up to 21.75. The pixel at 43.75 now shows content at 65.75, the middle
  // of row 1, and the one at 99 shows row 2.
  table->setContentOffset(Point{0, 22});
  const DrawnView scrolled(*table, 2);
  EXPECT_TRUE(DrawnView::near(scrolled.at(100, 21.75), kSeparatorGrey, 6));
  EXPECT_TRUE(DrawnView::near(scrolled.at(100, 43.75), kWhiteRows, 2));
  EXPECT_EQ(scrolled.at(100, 99)[3], 255);  // the rows fill the table to its bottom edge

  table->setShowsSeparators(false);
  EXPECT_TRUE(DrawnView::near(DrawnView(*table, 2).at(100, 21.75), kWhiteRows, 2));
}

TEST_F(TableDrawingTest, ASelectedRowShowsItsSelectionStyle) {
  struct Case {
    CellSelectionStyle style;
    Rgba fill;
  };
  const Case cases[] = {
      {CellSelectionStyle::Gray, Rgba{217, 217, 217, 255}},
      {CellSelectionStyle::Blue, Rgba{41, 117, 237, 255}},
      {CellSelectionStyle::None, kWhiteRows},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.style));
    // The same cell gets a new style and is selected again in each round. Row 1 spans 44 to 88, so
    // y = 66 samples its middle; y = 22 shows that row 0 is left alone.
    table->cellForRow(IndexPath{0, 1})->setSelectionStyle(c.style);
    table->selectRow(IndexPath{0, 1});
    const DrawnView drawn(*table);
    EXPECT_TRUE(DrawnView::near(drawn.at(160, 66), c.fill, 4));
    EXPECT_TRUE(DrawnView::near(drawn.at(160, 22), kWhiteRows, 2));
  }
}

TEST_F(TableDrawingTest, HeaderAndFooterViewsScrollWithTheRows) {
  auto header = std::make_shared<View>(Rect{0, 0, 320, 30});
  header->setBackgroundColor(Color{1, 0, 0, 1});
  // Both views start at y = 0 in their own frames; the table has to place the footer under the
  // rows.
  auto footer = std::make_shared<View>(Rect{0, 0, 320, 30});
  footer->setBackgroundColor(Color{0, 0, 1, 1});
  table->setTableHeaderView(header);
  table->setTableFooterView(footer);
  EXPECT_TRUE(DrawnView::near(DrawnView(*table).at(100, 10), Rgba{255, 0, 0, 255}, 2));
  // The content is 30 + 440 + 30 = 500 high, so the largest offset is 400. The footer then shows
  // from 70 to 100, and y = 60 falls on the last row.
  table->setContentOffset(table->maximumOffset());
  const DrawnView bottom(*table);
  EXPECT_TRUE(DrawnView::near(bottom.at(100, 90), Rgba{0, 0, 255, 255}, 2));
  EXPECT_TRUE(DrawnView::near(bottom.at(100, 60), kWhiteRows, 2));
}

TEST(ScrollViewDrawingTest, ContentMovesByTheOffsetAndIsCutToTheView) {
  auto scroll = std::make_shared<ScrollView>(Rect{0, 0, 100, 100});
  scroll->setContentSize(Size{100, 300});
  auto block = std::make_shared<View>(Rect{0, 150, 100, 200});
  block->setBackgroundColor(Color{0, 1, 0, 1});
  scroll->addSubview(block);
  // Taller than the scroll view, so that anything drawn past its edge at 100 would show in the
  // holder's pixels.
  auto holder = std::make_shared<View>(Rect{0, 0, 100, 200});
  holder->addSubview(scroll);
  EXPECT_EQ(DrawnView(*holder).at(50, 160)[3], 0);  // below the scroll view: cut
  // The block starts at 150 in the content and so at 50 in the view: y = 40 stays empty and y = 60
  // is green.
  scroll->setContentOffset(Point{0, 100});
  const DrawnView scrolled(*holder);
  EXPECT_EQ(scrolled.at(50, 40)[3], 0);
  EXPECT_TRUE(DrawnView::near(scrolled.at(50, 60), Rgba{0, 255, 0, 255}, 2));
}

}  // namespace
