/*
 * Builds a selection row and keeps its parts in place when the row changes size. The constructor
 * lays them out for the starting width; layoutSubviews then moves the check icon and the rule to
 * fit the current frame and lets showSelectedIcon work out the name's width.
 */
#include "platform_sdk/View/UITableViewCell/QLAccountTableCell.h"

#include "platform_sdk/Utils/QLUtility.h"

QLAccountTableCell::QLAccountTableCell(const std::string& reuseIdentifier) : hostkit::TableCell(reuseIdentifier) {
  const double width = frame().width;
  textLabel().setHidden(true);
  deletButton = std::make_shared<hostkit::Button>(hostkit::Rect{0, 0, 44, 44});
  deletButton->setImage(QLUtility::imageInBundleWithName("cell_delete_icon.png").value_or(""));
  deletButton->setImage(QLUtility::imageInBundleWithName("cell_delete_hightlight.png").value_or(""),
                        hostkit::ControlState::Highlighted);
  deletButton->setImageEdgeInsets({14, 14, 14, 14});
  addSubview(deletButton);

  accountLabel = std::make_shared<hostkit::Label>(hostkit::Rect{44, 11, width - 44, 22});
  accountLabel->setAutoresizingMask(hostkit::kFlexibleWidth);
  addSubview(accountLabel);

  selectedIcon = std::make_shared<hostkit::ImageView>(hostkit::Rect{width - 30, 14, 16, 16});
  selectedIcon->setImage(QLUtility::imageInBundleWithName("cell_selected_icon.png").value_or(""));
  selectedIcon->setAutoresizingMask(hostkit::kFlexibleLeftMargin);
  addSubview(selectedIcon);

  lineInset_ = reuseIdentifier.find("end") != std::string::npos ? 0 : 10;
  endLine = std::make_shared<QLOnePointLine>(hostkit::Rect{lineInset_, 43, width - lineInset_, 1});
  endLine->setAutoresizingMask(hostkit::kFlexibleWidth | hostkit::kFlexibleTopMargin);
  addSubview(endLine);
}

void QLAccountTableCell::layoutSubviews() {
  if (!selectedIcon) return;  // still being built
  const hostkit::Rect row = frame();
  selectedIcon->setFrame({row.width - 30, 14, 16, 16});
  endLine->setFrame({lineInset_, row.height - 1, row.width - lineInset_, 1});
  // Passing the present state back leaves the icon as it is and only refits the name to the new
  // row width.
  showSelectedIcon(!selectedIcon->isHidden());
}

void QLAccountTableCell::showSelectedIcon(bool shown) {
  selectedIcon->setHidden(!shown);
  hostkit::Rect label = accountLabel->frame();
  // The name starts at 44, so on a 320-point row it is 276 wide, or 232 with the icon shown. It
  // then ends at 276, clear of the icon at 290.
  label.width = frame().width - (shown ? 88 : 44);
  accountLabel->setFrame(label);
}
