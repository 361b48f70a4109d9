/*
 * Shows a titled list of options over a host view and reports the index of the tapped one. The
 * views are built once by initWithFrame and kept; showInView puts the backdrop into the host view,
 * reloads the table and fades in, and dismiss fades out and takes the backdrop off again. Rows are
 * drawn from dataArray, with valueKey naming the field to display, so both must be set before
 * showInView.
 */
#include "platform_sdk/Model/DropdownSelector/QLDropdownSelector.h"

#include "hostkit/ui/input/Animation.h"
#include "platform_sdk/Utils/QLExtensions.h"
#include "platform_sdk/Utils/QLUtility.h"
#include "platform_sdk/View/QLOnePointLine/QLOnePointLine.h"

namespace {

using hostkit::Rect;

const hostkit::Color kClearBackground{0, 0, 0, 0};
const hostkit::Color kDim{0, 0, 0, 0.5};

}  // namespace

QLDropdownCell::QLDropdownCell() : hostkit::TableCell() {
  titleLabel = std::make_shared<hostkit::Label>();
  titleLabel->setFont(hostkit::Font{"STHeitiSC-Light", 15});
  titleLabel->setAutoresizingMask(hostkit::kFlexibleWidth);
  contentView().addSubview(titleLabel);
  layoutSubviews();
}

void QLDropdownCell::layoutSubviews() {
  // Leaves 44 points free on each side, so a cell 320 wide has a label of 232. A height of 22 at
  // offset 11 centres the text in the 44-point row that heightForRow gives.
  if (titleLabel) titleLabel->setFrame(Rect{44, 11, frame().width - 88, 22});
}

std::shared_ptr<QLDropdownSelector> QLDropdownSelector::initWithFrame(const Rect& frame) {
  auto selector = std::make_shared<QLDropdownSelector>();
  // The frame comes first because setViews reads it. The views are not built in a constructor,
  // since shared_from_this works only once a shared_ptr owns the object.
  selector->frame = frame;
  selector->setViews();
  return selector;
}

void QLDropdownSelector::setViews() {
  // Made without a frame; showInView gives it the bounds of the host view.
  backControl = std::make_shared<hostkit::Control>();
  backControl->addTarget(shared_from_this(), &QLDropdownSelector::dismiss);
  backView = std::make_shared<hostkit::View>(frame);
  backView->setBackgroundColor({1, 1, 1, 1});
  backControl->addSubview(backView);

  tableView = std::make_shared<hostkit::TableView>(Rect{0, kTitleHeight, frame.width, frame.height - kTitleHeight});
  // A weak reference, as the selector itself owns the table.
  tableView->setDataSource(weak_from_this());
  tableView->setAutoresizingMask(hostkit::kFlexibleWidth | hostkit::kFlexibleHeight);
  backView->addSubview(tableView);

  titleLabel = std::make_shared<hostkit::Label>(Rect{0, 0, frame.width, kTitleHeight});
  titleLabel->setAutoresizingMask(hostkit::kFlexibleWidth);
  titleLabel->setTextColor({1, 1, 1, 1});
  titleLabel->setAlignment(hostkit::TextAlignment::Center);
  titleLabel->setBackgroundColor(ql::rgb(255, 102, 0));
  // Lies on the last point of the title bar, at y = 43.
  auto line = std::make_shared<QLOnePointLine>(Rect{0, kTitleHeight - 1, frame.width, 1});
  line->setLineColor({1, 1, 1, 1});
  titleLabel->addSubview(line);
  backView->addSubview(titleLabel);
}

void QLDropdownSelector::setFrame(const Rect& newFrame) {
  frame = newFrame;
  backView->setFrame(frame);
  tableView->setFrame(Rect{0, kTitleHeight, frame.width, frame.height - kTitleHeight});
  titleLabel->setFrame(Rect{0, 0, frame.width, kTitleHeight});
  // The line is not kept in a field, so it is reached as a subview of the title label. Any other
  // view added to that label would get the line's frame too.
  for (const auto& line : titleLabel->subviews()) line->setFrame(Rect{0, kTitleHeight - 1, frame.width, 1});
}

void QLDropdownSelector::showInView(hostkit::View& view) {
  backControl->setFrame(view.bounds());
  view.addSubview(backControl);
  tableView->reloadData();
  // The starting state is set outside the animation, so the fade runs from clear to dimmed even on
  // a repeated showing.
  backControl->setBackgroundColor(kClearBackground);
  backView->setAlpha(0);
  hostkit::Animation::animate(kFadeDuration, [this] {
    backControl->setBackgroundColor(kDim);
    backView->setAlpha(1);
  });
}

void QLDropdownSelector::dismiss() {
  // The completion holds this strong reference, so the selector outlives the fade even if its
  // owner lets go of it meanwhile.
  std::shared_ptr<QLDropdownSelector> self = shared_from_this();
  hostkit::Animation::animate(
      kFadeDuration,
      [this] {
        backControl->setBackgroundColor(kClearBackground);
        backView->setAlpha(0);
      },
      [self] { self->backControl->removeFromSuperview(); });
}

size_t QLDropdownSelector::numberOfRows(hostkit::TableView&, size_t) {
  return dataArray.is_array() ? dataArray.size() : 0;
}

std::shared_ptr<hostkit::TableCell> QLDropdownSelector::cellForRow(hostkit::TableView&,
                                                                   const hostkit::IndexPath& path) {
  // A new cell is made for each request, so no text or state carries over from another row.
  auto cell = std::make_shared<QLDropdownCell>();
  cell->setSelectionStyle(hostkit::CellSelectionStyle::Gray);
  const std::optional<QLDict> option = QLUtility::objectAtIndex(static_cast<long>(path.row), dataArray);
  // A missing option, or one without a usable value under valueKey, gives an empty row instead of
  // failing.
  cell->titleLabel->setText(option ? QLUtility::safeString(*option, valueKey).value_or("") : "");
  return cell;
}

double QLDropdownSelector::heightForRow(hostkit::TableView&, const hostkit::IndexPath&) { return 44; }

void QLDropdownSelector::didSelectRow(hostkit::TableView& table, const hostkit::IndexPath& path) {
  // The block gets the row's index in dataArray, not its text, and runs before the fade-out
  // begins.
  if (selectionBlock) selectionBlock(static_cast<long>(path.row));
  table.deselectRow(path, true);
  dismiss();
}
