/*
 * Builds the subviews of a user-centre row once and refills them for whichever item the row is
 * given. The constructor uses provisional frames and ends with a layout pass, where the horizontal
 * positions are worked out from the row's width. updateCell touches text and visibility but no
 * frames, so it can run before or after a layout pass.
 */
#include "platform_sdk/View/UITableViewCell/QLUserCenterMainViewCell.h"

#include "hostkit/ui/text/TextMeasure.h"
#include "platform_sdk/Utils/QLExtensions.h"
#include "platform_sdk/Utils/QLUtility.h"

namespace {

using hostkit::Rect;

constexpr const char* kBindText = "立即绑定";
constexpr const char* kVerifyText = "立即验证";

}  // namespace

QLUserCenterMainViewCell::QLUserCenterMainViewCell(const std::string& reuseIdentifier)
    : hostkit::TableCell(reuseIdentifier) {
  setBackgroundColor({1, 1, 1, 1});
  titleLabel = std::make_shared<hostkit::Label>(Rect{10, 11, 85, 22});
  titleLabel->setFont(hostkit::Font::system(16));
  contentView().addSubview(titleLabel);

  middleLine = std::make_shared<QLOnePointLine>(Rect{10, 43, 0, 1});
  contentView().addSubview(middleLine);

  const hostkit::Font badgeFont = hostkit::Font::system(14);
  // Measured against a practically unbounded size so the caption stays on one line. The verify
  // caption later shares this width.
  const double badgeWidth = hostkit::TextMeasure::measure(kBindText, badgeFont, hostkit::Size{1e6, 1e6}).width;
  bindLabel = std::make_shared<hostkit::Label>(Rect{0, 11, badgeWidth, 22});
  bindLabel->setFont(badgeFont);
  bindLabel->setTextColor(ql::rgb(255, 102, 0));
  bindLabel->setText(kBindText);
  bindLabel->setAutoresizingMask(hostkit::kFlexibleLeftMargin);
  contentView().addSubview(bindLabel);

  contentLabel = std::make_shared<hostkit::Label>(Rect{57, 11, 0, 22});
  contentLabel->setFont(hostkit::Font::system(16));
  contentLabel->setAlignment(hostkit::TextAlignment::Right);
  contentLabel->setTextColor(ql::rgb(113, 112, 110));
  contentLabel->setAutoresizingMask(hostkit::kFlexibleWidth);
  contentView().addSubview(contentLabel);

  arrowImageView = std::make_shared<hostkit::ImageView>(Rect{0, 15, 14, 14});
  arrowImageView->setImage(QLUtility::imageInBundleWithName("detail_icon.png").value_or(""));
  arrowImageView->setAutoresizingMask(hostkit::kFlexibleLeftMargin);
  contentView().addSubview(arrowImageView);
  layoutSubviews();
}

// The right-hand parts keep to the content view's right edge.
void QLUserCenterMainViewCell::layoutSubviews() {
  // A layout pass that comes before the subviews exist finds no title label and does nothing.
  if (!titleLabel) return;
  const double width = frame().width;
  middleLine->setFrame(Rect{10, 43, width - 10, 1});
  const double badgeWidth = bindLabel->frame().width;
  // The badge goes first because the content label's width is taken from its left edge. With a row
  // width of 320 and a badge of 56, the badge starts at 254 and the content is 254 - 10 - 57 = 187
  // wide.
  bindLabel->setFrame(Rect{width - 10 - badgeWidth, 11, badgeWidth, 22});
  contentLabel->setFrame(Rect{57, 11, bindLabel->frame().x - 10 - 57, 22});
  arrowImageView->setFrame(Rect{width - 24, 15, 14, 14});
}

void QLUserCenterMainViewCell::updateCell(const QLUserCenterMainItem& item) {
  currentItem = item;
  // Rows are reused, so visibility returns to the plain arrow layout before the item's type is
  // looked at.
  arrowImageView->setHidden(false);
  middleLine->setHidden(false);
  contentLabel->setHidden(true);
  bindLabel->setHidden(true);
  titleLabel->setText(item.title);
  // A case-sensitive substring test: "bindEmail" gets the content and the verify caption,
  // "bindPhone" the content and the bind caption.
  if (item.type.find("bind") != std::string::npos) {
    arrowImageView->setHidden(true);
    contentLabel->setHidden(false);
    contentLabel->setText(item.content);
    bindLabel->setHidden(false);
  }
  bindLabel->setText(item.type.find("Email") != std::string::npos ? kVerifyText : kBindText);
  if (item.isEnd) middleLine->setHidden(true);
}
