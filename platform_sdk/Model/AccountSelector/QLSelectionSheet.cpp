/*
 * Lays out a selection sheet and fades it in and out on a backdrop that covers the host view. A
 * subclass calls build first, which creates the views that showInView then wires up and displays;
 * the rows come from the subclass through the data source. After dismiss the views are still held,
 * so the same sheet can be shown again.
 */
#include "platform_sdk/Model/AccountSelector/QLSelectionSheet.h"

#include <algorithm>

#include "hostkit/ui/input/Animation.h"
#include "platform_sdk/View/QLOnePointLine/QLOnePointLine.h"

void QLSelectionSheet::build(const hostkit::Rect& frame, size_t rows, const std::string& title) {
  // Three rows want 3 * 44 + 89 = 221 points. In a frame 480 high the sheet is centred, 129.5
  // below the frame's top; in one 200 high it fills the frame and leaves the table 111 points.
  const double height = std::min(frame.height, rows * kRowHeight + kChrome);
  const double top = frame.height > height ? frame.y + (frame.height - height) / 2 : frame.y;
  backView = std::make_shared<hostkit::View>(hostkit::Rect{frame.x, top, frame.width, height});
  backView->setBackgroundColor({1, 1, 1, 1});

  headerView = std::make_shared<hostkit::View>(hostkit::Rect{0, 0, frame.width, 44});
  headerView->setBackgroundColor({1, 0.4, 0, 1});
  titleLabel = std::make_shared<hostkit::Label>(hostkit::Rect{10, 0, frame.width - 20, 44});
  titleLabel->setBackgroundColor({0, 0, 0, 0});
  titleLabel->setTextColor({1, 1, 1, 1});
  titleLabel->setAlignment(hostkit::TextAlignment::Center);
  titleLabel->setText(title);
  headerView->addSubview(titleLabel);
  backView->addSubview(headerView);

  accountTable = std::make_shared<hostkit::TableView>(hostkit::Rect{0, 44, frame.width, height - kChrome});
  accountTable->setBackgroundColor({1, 1, 1, 1});
  accountTable->setShowsSeparators(false);
  backView->addSubview(accountTable);

  // The table ends at 44 + (height - 89) = height - 45, so the rule starts right below it and the
  // footer one point further down.
  backView->addSubview(std::make_shared<QLOnePointLine>(hostkit::Rect{0, height - 45, frame.width, 1}));

  footerView = std::make_shared<hostkit::Button>(hostkit::Rect{0, height - 44, frame.width, 44});
  footerView->setTitle("取消");
  footerView->setTitleColor({0, 0, 0, 1});
  backView->addSubview(footerView);
}

void QLSelectionSheet::showInView(hostkit::View& view) {
  accountTable->setDataSource(shared_from_this());
  // The footer button is kept between showings, so its earlier action is removed before the new
  // one is added. The backdrop is made afresh below and has none.
  footerView->removeAllActions();
  footerView->addTarget(shared_from_this(), &QLSelectionSheet::clickCancel);
  backControl = std::make_shared<hostkit::Control>(view.bounds());
  backControl->addTarget(shared_from_this(), &QLSelectionSheet::dismiss);
  view.addSubview(backControl);
  backControl->addSubview(backView);
  backControl->setBackgroundColor({0, 0, 0, 0});
  backView->setAlpha(0);
  accountTable->reloadData();
  hostkit::Animation::animate(kFadeDuration, [this] {
    backControl->setBackgroundColor({0, 0, 0, 0.5});
    backView->setAlpha(1);
  });
}

void QLSelectionSheet::dismiss() {
  // Without a showing there is no backdrop to fade.
  if (!backControl) return;
  // Captured apart from the member: if the sheet is shown again during the fade-out, the member
  // holds a new backdrop and the completion still removes the old one.
  std::weak_ptr<hostkit::Control> backdrop = backControl;
  hostkit::Animation::animate(
      kFadeDuration,
      [this] {
        backControl->setBackgroundColor({0, 0, 0, 0});
        backView->setAlpha(0);
      },
      [backdrop] {
        if (auto shown = backdrop.lock()) shown->removeFromSuperview();
      });
}

std::shared_ptr<hostkit::TableCell> QLSelectionSheet::plainCell(hostkit::TableView& table,
                                                                const std::string& identifier) {
  auto cell = table.dequeueReusableCell(identifier);
  return cell ? cell : std::make_shared<hostkit::TableCell>(identifier);
}

std::string QLSelectionSheet::rowIdentifier(size_t row, size_t count) {
  return row + 1 == count ? "accountCellend" : "accountCell";
}
