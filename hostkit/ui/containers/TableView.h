#ifndef HOSTKIT_UI_TABLEVIEW_H
#define HOSTKIT_UI_TABLEVIEW_H

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "hostkit/ui/containers/ScrollView.h"
#include "hostkit/ui/views/Controls.h"

namespace hostkit {

enum class CellSelectionStyle { None, Blue, Gray };

struct IndexPath {
  size_t section = 0;
  size_t row = 0;
  bool operator<(const IndexPath& o) const { return section != o.section ? section < o.section : row < o.row; }
  bool operator==(const IndexPath& o) const { return section == o.section && row == o.row; }
};

class TableView;

// One row of a table: a text label and whatever content views the row adds.
// A cell made with a reuse identifier goes back to its table's queue when
// its row leaves the screen.
class TableCell : public View {
 public:
  TableCell();
  explicit TableCell(std::string reuseIdentifier);
  std::string className() const override { return "TableCell"; }
  const std::string& reuseIdentifier() const { return reuseId_; }
  Label& textLabel() { return *label_; }
  const Label& textLabel() const { return *label_; }
  // Where a row puts its content views.
  View& contentView() { return *this; }
  CellSelectionStyle selectionStyle() const { return selection_; }
  void setSelectionStyle(CellSelectionStyle style);
  bool isSelected() const { return selected_; }
  void setSelected(bool selected);
  // Tapping a row selects it.
  void setOnSelect(std::function<void()> select) { onSelect_ = std::move(select); }
  void tapped() override;
  void drawContent(Canvas& canvas) const override;

 private:
  std::string reuseId_;
  std::shared_ptr<Label> label_;
  CellSelectionStyle selection_ = CellSelectionStyle::Blue;
  bool selected_ = false;
  std::function<void()> onSelect_;
};

// What a table asks of its owner. Held weakly by the table.
class TableDataSource {
 public:
  virtual ~TableDataSource() = default;
  virtual size_t numberOfSections(TableView&) { return 1; }
  virtual size_t numberOfRows(TableView& table, size_t section) = 0;
  virtual std::shared_ptr<TableCell> cellForRow(TableView& table, const IndexPath& path) = 0;
  // 0 is allowed: the row takes no room.
  virtual double heightForRow(TableView& table, const IndexPath& path);
  virtual void didSelectRow(TableView&, const IndexPath&) {}
};

enum class RowAnimation { None, Fade, Right, Left, Top, Bottom, Middle, Automatic };
enum class ScrollPosition { None, Top, Middle, Bottom };

// Rows in sections, laid out top to bottom below an optional header view and
// above an optional footer view. With a data source, only the rows on screen
// have cells, asked for as they come into view. (Without one, a cell source
// gives every row's cell at once, under section titles.)
class TableView : public ScrollView {
 public:
  static constexpr double kRowHeight = 44;
  static constexpr double kHeaderHeight = 28;
  using WillDisplay = std::function<void(TableCell&, size_t section, size_t row)>;
  using CellSource = std::function<std::vector<std::vector<std::shared_ptr<TableCell>>>()>;

  using ScrollView::ScrollView;
  std::string className() const override { return "TableView"; }

  void setDataSource(std::weak_ptr<TableDataSource> source) { dataSource_ = std::move(source); }
  double rowHeight() const { return rowHeight_; }
  void setRowHeight(double height) { rowHeight_ = height; }
  bool showsSeparators() const { return separators_; }
  void setShowsSeparators(bool shows);
  void setTableHeaderView(std::shared_ptr<View> view);
  void setTableFooterView(std::shared_ptr<View> view);
  View* tableHeaderView() const { return header_.get(); }
  View* tableFooterView() const { return footer_.get(); }

  void setCellSource(CellSource source) { source_ = std::move(source); }
  void setSectionTitles(std::vector<std::string> titles) { titles_ = std::move(titles); }
  void setWillDisplayCell(WillDisplay hook) { willDisplay_ = std::move(hook); }

  // Builds the rows again.
  void reloadData();
  int reloadCount() const { return reloads_; }
  // Asks the data source again for these rows (heights too).
  void reloadRows(const std::vector<IndexPath>& paths, RowAnimation animation);
  RowAnimation lastRowAnimation() const { return lastAnimation_; }
  // A cell of the queue for that identifier, or null when none waits.
  std::shared_ptr<TableCell> dequeueReusableCell(const std::string& identifier);

  // The cell shown for a row, or null when it is not on screen.
  TableCell* cellForRow(const IndexPath& path) const;
  bool indexPathForCell(const TableCell& cell, IndexPath& path) const;
  Rect rectForRow(const IndexPath& path) const;
  size_t numberOfRows(size_t section) const;
  std::vector<IndexPath> visibleRows() const;

  bool selectedRow(IndexPath& path) const;
  void selectRow(const IndexPath& path);
  void deselectRow(const IndexPath& path, bool animated);
  void scrollToRow(const IndexPath& path, ScrollPosition position, bool animated);
  void setContentOffset(const Point& offset, bool animated = false) override;

  // Test driver: a finger taps the row (brought on screen first); the data
  // source hears of it. False when there is no such row.
  bool tapRow(const IndexPath& path);
  // Test driver: the row leaves the screen and comes back, so its cell goes
  // to the queue and the data source is asked again.
  void showRowAgain(const IndexPath& path);

 private:
  friend class TableCell;
  // A finger lifted on a shown cell: select its row and tell the data source.
  void userSelected(const TableCell& cell);
  struct Row {
    IndexPath path;
    double y;
    double height;
  };
  void reloadFromCellSource();
  void measureRows();
  void layoutRows();
  void enqueue(const std::shared_ptr<TableCell>& cell);
  std::shared_ptr<TableCell> makeCell(const IndexPath& path);
  void placeCell(const std::shared_ptr<TableCell>& cell, const Row& row);

  std::weak_ptr<TableDataSource> dataSource_;
  double rowHeight_ = kRowHeight;
  bool separators_ = true;
  std::shared_ptr<View> header_;
  std::shared_ptr<View> footer_;
  std::vector<Row> rows_;
  std::vector<size_t> rowCounts_;
  std::map<IndexPath, std::shared_ptr<TableCell>> visible_;
  std::map<std::string, std::vector<std::shared_ptr<TableCell>>> queue_;
  bool hasSelection_ = false;
  IndexPath selected_;
  RowAnimation lastAnimation_ = RowAnimation::None;

  CellSource source_;
  std::vector<std::string> titles_;
  WillDisplay willDisplay_;
  int reloads_ = 0;
};

}  // namespace hostkit

#endif
