/*
 * Lays out table rows and keeps cells for those on screen. With a data source, measureRows()
 * records each row's position, and layoutRows() compares these with the visible range, queues the
 * cells that left and asks for the ones that entered; a change of offset runs layoutRows() again.
 * A cell source bypasses this and adds all its cells at once. visible_ maps row paths to live
 * cells, and the selection is kept as a path, so it outlives the cell that shows it.
 */
#include "hostkit/ui/containers/TableView.h"

#include <algorithm>

namespace hostkit {

TableCell::TableCell() : TableCell(std::string()) {}

TableCell::TableCell(std::string reuseIdentifier)
    : View(Rect{0, 0, 320, TableView::kRowHeight}), reuseId_(std::move(reuseIdentifier)),
      label_(std::make_shared<Label>()) {
  label_->setFrame(Rect{10, 0, 140, TableView::kRowHeight});
  addSubview(label_);
}

void TableCell::setSelectionStyle(CellSelectionStyle style) {
  selection_ = style;
  setNeedsDisplay();
}

void TableCell::setSelected(bool selected) {
  selected_ = selected;
  setNeedsDisplay();
}

void TableCell::tapped() {
  // The selection callback may reload the table and drop this cell, so it holds itself until the
  // call is over.
  auto keep = shared_from_this();
  if (onSelect_) {
    // Runs a copy, since the callback may replace onSelect_ while it runs.
    auto select = onSelect_;
    select();
  } else if (auto* table = dynamic_cast<TableView*>(superview())) {
    table->userSelected(*this);
  }
}

double TableDataSource::heightForRow(TableView& table, const IndexPath&) { return table.rowHeight(); }

void TableView::setShowsSeparators(bool shows) {
  separators_ = shows;
  setNeedsDisplay();
}

void TableView::setTableHeaderView(std::shared_ptr<View> view) {
  if (header_) header_->removeFromSuperview();
  header_ = std::move(view);
  if (header_) addSubview(header_);
  layoutRows();
}

void TableView::setTableFooterView(std::shared_ptr<View> view) {
  if (footer_) footer_->removeFromSuperview();
  footer_ = std::move(view);
  if (footer_) addSubview(footer_);
  layoutRows();
}

void TableView::reloadData() {
  ++reloads_;
  if (source_) {
    reloadFromCellSource();
    return;
  }
  auto shown = visible_;
  // Old cells are queued before layoutRows() asks for new ones, so the data source can dequeue
  // them.
  for (auto& entry : shown) enqueue(entry.second);
  visible_.clear();
  measureRows();
  layoutRows();
}

// Clears all subviews, then stacks titles and rows at fixed heights. Sections of 3 and 2 rows put
// titles at 0 and 160, rows at 28, 72, 116, 188 and 232, and make the content 276 high.
void TableView::reloadFromCellSource() {
  while (!subviews().empty()) subviews().back()->removeFromSuperview();
  auto sections = source_();
  double y = 0;
  for (size_t s = 0; s < sections.size(); ++s) {
    auto title = std::make_shared<Label>(Rect{10, y, frame().width - 20, kHeaderHeight});
    if (s < titles_.size()) title->setText(titles_[s]);
    addSubview(title);
    y += kHeaderHeight;
    for (size_t r = 0; r < sections[s].size(); ++r) {
      auto& cell = sections[s][r];
      cell->setFrame(Rect{0, y, frame().width, kRowHeight});
      if (willDisplay_) willDisplay_(*cell, s, r);
      addSubview(cell);
      y += kRowHeight;
    }
  }
  setContentSize(Size{frame().width, y});
}

// Asks for the height of every row, shown or not, and stores running positions: under a 50 high
// header, rows of 44 and 60 start at 50 and 94. The positions stay as measured until reloadData()
// or reloadRows() runs. An expired data source leaves no rows.
void TableView::measureRows() {
  rows_.clear();
  rowCounts_.clear();
  auto source = dataSource_.lock();
  if (!source) return;
  const size_t sections = source->numberOfSections(*this);
  double y = header_ ? header_->frame().height : 0;
  for (size_t s = 0; s < sections; ++s) {
    const size_t count = source->numberOfRows(*this, s);
    rowCounts_.push_back(count);
    for (size_t r = 0; r < count; ++r) {
      const double height = std::max(0.0, source->heightForRow(*this, IndexPath{s, r}));
      rows_.push_back(Row{IndexPath{s, r}, y, height});
      y += height;
    }
  }
}

void TableView::layoutRows() {
  if (source_) return;  // the cell source lays out every row itself
  const double width = frame().width;
  double end = header_ ? header_->frame().height : 0;
  if (header_) header_->setFrame(Rect{0, 0, width, header_->frame().height});
  if (!rows_.empty()) end = rows_.back().y + rows_.back().height;
  if (footer_) {
    footer_->setFrame(Rect{0, end, width, footer_->frame().height});
    end += footer_->frame().height;
  }
  setContentSize(Size{width, end});
  const double top = contentOffset().y;
  const double bottom = top + frame().height;
  std::map<IndexPath, bool> wanted;
  // At offset 100 in a 200 high view, 44 high rows starting at 88 to 264 are wanted; the one at
  // 308 is not. A row that ends exactly at the top edge still counts.
  for (const Row& row : rows_)
    if (row.y < bottom && row.y + row.height >= top) wanted[row.path] = true;
  // Iterates over a copy because the loop erases from visible_. Leaving cells are queued before
  // entering rows ask for theirs, so one pass can reuse them.
  auto shown = visible_;
  for (auto& entry : shown) {
    if (wanted.count(entry.first)) continue;
    visible_.erase(entry.first);
    enqueue(entry.second);
  }
  for (const Row& row : rows_) {
    if (!wanted.count(row.path)) continue;
    auto it = visible_.find(row.path);
    if (it != visible_.end()) {
      placeCell(it->second, row);
      continue;
    }
    if (auto cell = makeCell(row.path)) placeCell(cell, row);
  }
}

std::shared_ptr<TableCell> TableView::makeCell(const IndexPath& path) {
  auto source = dataSource_.lock();
  if (!source) return nullptr;
  auto cell = source->cellForRow(*this, path);
  if (!cell) return nullptr;
  // Selection belongs to the path, so a reused cell is set to match the row it now shows.
  cell->setSelected(hasSelection_ && selected_ == path);
  // Registered before the hook runs, so indexPathForCell() already finds the cell there.
  visible_[path] = cell;
  if (willDisplay_) willDisplay_(*cell, path.section, path.row);
  return cell;
}

void TableView::placeCell(const std::shared_ptr<TableCell>& cell, const Row& row) {
  cell->setFrame(Rect{0, row.y, frame().width, row.height});
  addSubview(cell);
  // Header and footer are raised again after the cell is added, which keeps them in front of the
  // rows.
  if (header_) bringSubviewToFront(header_.get());
  if (footer_) bringSubviewToFront(footer_.get());
}

void TableView::enqueue(const std::shared_ptr<TableCell>& cell) {
  cell->removeFromSuperview();
  // A cell without an identifier is not kept for reuse.
  if (cell->reuseIdentifier().empty()) return;
  auto& waiting = queue_[cell->reuseIdentifier()];
  // Queued twice, the same cell could be handed out for two rows.
  if (std::find(waiting.begin(), waiting.end(), cell) == waiting.end()) waiting.push_back(cell);
}

std::shared_ptr<TableCell> TableView::dequeueReusableCell(const std::string& identifier) {
  auto it = queue_.find(identifier);
  if (it == queue_.end() || it->second.empty()) return nullptr;
  auto cell = it->second.back();
  it->second.pop_back();
  // Only the selected state is reset here; the data source must set the rest of the cell for its
  // new row.
  cell->setSelected(false);
  return cell;
}

// Drops the shown cells of these rows so that layoutRows() asks for new ones; rows off screen have
// none to drop. The animation is only recorded.
void TableView::reloadRows(const std::vector<IndexPath>& paths, RowAnimation animation) {
  lastAnimation_ = animation;
  for (const IndexPath& path : paths) {
    auto it = visible_.find(path);
    if (it == visible_.end()) continue;
    auto cell = it->second;
    visible_.erase(it);
    enqueue(cell);
  }
  measureRows();
  layoutRows();
}

TableCell* TableView::cellForRow(const IndexPath& path) const {
  auto it = visible_.find(path);
  return it == visible_.end() ? nullptr : it->second.get();
}

bool TableView::indexPathForCell(const TableCell& cell, IndexPath& path) const {
  for (const auto& entry : visible_) {
    if (entry.second.get() != &cell) continue;
    path = entry.first;
    return true;
  }
  return false;
}

Rect TableView::rectForRow(const IndexPath& path) const {
  for (const Row& row : rows_)
    if (row.path == path) return Rect{0, row.y, frame().width, row.height};
  return {};
}

size_t TableView::numberOfRows(size_t section) const {
  return section < rowCounts_.size() ? rowCounts_[section] : 0;
}

std::vector<IndexPath> TableView::visibleRows() const {
  std::vector<IndexPath> paths;
  for (const auto& entry : visible_) paths.push_back(entry.first);
  return paths;
}

bool TableView::selectedRow(IndexPath& path) const {
  if (hasSelection_) path = selected_;
  return hasSelection_;
}

void TableView::selectRow(const IndexPath& path) {
  // At most one row is selected, so the former one is cleared first. The data source hears nothing
  // from here, only from userSelected().
  if (hasSelection_) deselectRow(selected_, false);
  hasSelection_ = true;
  selected_ = path;
  if (TableCell* cell = cellForRow(path)) cell->setSelected(true);
}

void TableView::deselectRow(const IndexPath& path, bool) {
  if (!hasSelection_ || !(selected_ == path)) return;
  hasSelection_ = false;
  if (TableCell* cell = cellForRow(path)) cell->setSelected(false);
}

// In a 400 high view, a 44 high row at 1000 gives 1000 for Top, 822 for Middle and 644 for Bottom.
// None stays put when the row is fully visible, and otherwise moves to the nearer edge.
void TableView::scrollToRow(const IndexPath& path, ScrollPosition position, bool animated) {
  const Rect row = rectForRow(path);
  double y = row.y;
  if (position == ScrollPosition::Middle) y = row.y + row.height / 2 - frame().height / 2;
  if (position == ScrollPosition::Bottom) y = row.y + row.height - frame().height;
  if (position == ScrollPosition::None) {
    const double top = contentOffset().y;
    if (row.y >= top && row.y + row.height <= top + frame().height) return;
    y = row.y < top ? row.y : row.y + row.height - frame().height;
  }
  // Content 1200 high in that view holds the offset to 800 at most.
  const double most = std::max(0.0, contentSize().height - frame().height);
  setContentOffset(Point{contentOffset().x, std::clamp(y, 0.0, most)}, animated);
}

void TableView::setContentOffset(const Point& offset, bool animated) {
  ScrollView::setContentOffset(offset, animated);
  // Must follow the base call, since layoutRows() reads the new offset.
  layoutRows();
}

void TableView::userSelected(const TableCell& cell) {
  IndexPath path;
  if (!indexPathForCell(cell, path)) return;
  // Selects before telling the data source, so didSelectRow() can read the selection or clear it.
  selectRow(path);
  if (auto source = dataSource_.lock()) source->didSelectRow(*this, path);
}

bool TableView::tapRow(const IndexPath& path) {
  if (path.section >= rowCounts_.size() || path.row >= rowCounts_[path.section]) return false;
  // cellForRow() knows only rows on screen, so the row is scrolled into view before the lookup.
  scrollToRow(path, ScrollPosition::None, false);
  TableCell* cell = cellForRow(path);
  if (!cell) return false;
  cell->tapped();
  return true;
}

void TableView::showRowAgain(const IndexPath& path) {
  auto it = visible_.find(path);
  if (it == visible_.end()) return;
  auto cell = it->second;
  // With its entry gone the row counts as newly visible, so layoutRows() asks the data source
  // again, which may dequeue this very cell.
  visible_.erase(it);
  enqueue(cell);
  layoutRows();
}

}  // namespace hostkit
