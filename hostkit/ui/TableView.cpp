/*
 * Builds table rows as plain subviews, stacked by a running y. A reload drops the old subviews,
 * asks the source for cells, and adds a header per section with its rows below.
 */
#include "hostkit/ui/TableView.h"

namespace hostkit {

TableCell::TableCell() : View(Rect{0, 0, 320, TableView::kRowHeight}), label_(std::make_shared<Label>()) {
  label_->setFrame(Rect{10, 0, 140, TableView::kRowHeight});
  addSubview(label_);
}

void TableCell::tapped() {
  if (onSelect_) {
    // The callback may reload the table or replace itself, so the cell and a copy of the callback
    // are held until it returns.
    auto keep = shared_from_this();
    auto select = onSelect_;
    select();
  }
}

void TableView::reloadData() {
  ++reloads_;
  while (!subviews().empty()) subviews().back()->removeFromSuperview();
  if (!source_) return;
  auto sections = source_();
  // With two rows in the first section, its header is at 0, the rows at 28 and 72, and the next
  // header at 116.
  double y = 0;
  for (size_t s = 0; s < sections.size(); ++s) {
    auto header = std::make_shared<Label>(Rect{10, y, frame().width - 20, kHeaderHeight});
    if (s < titles_.size()) header->setText(titles_[s]);
    addSubview(header);
    y += kHeaderHeight;
    for (size_t r = 0; r < sections[s].size(); ++r) {
      auto& cell = sections[s][r];
      cell->setFrame(Rect{0, y, frame().width, kRowHeight});
      if (willDisplay_) willDisplay_(*cell, s, r);
      addSubview(cell);
      y += kRowHeight;
    }
  }
}

}  // namespace hostkit
