/*
 * Lays out one caption-and-value row and works out the height such a row needs. The caption column
 * is placed by setLabels, while the value and the foot rule are derived from the row's current
 * frame in layoutSubviews, which the constructor and both setters also run. calculateHeight
 * measures with the font the labels use, so its answer matches what is drawn.
 */
#include "platform_sdk/Controller/ServiceSupport/MyService/QLOrderScheduleCell.h"

#include <algorithm>

#include "hostkit/ui/text/TextMeasure.h"
#include "platform_sdk/Utils/QLExtensions.h"

namespace {

const hostkit::Font kRowFont{"STHeitiSC-Light", QLOrderScheduleCell::kFontSize};

}  // namespace

QLOrderScheduleCell::QLOrderScheduleCell(const std::string& reuseIdentifier) : hostkit::TableCell(reuseIdentifier) {
  setSelectionStyle(hostkit::CellSelectionStyle::None);
  setBackgroundColor({1, 1, 1, 1});
  titleLabel = std::make_shared<hostkit::Label>();
  titleLabel->setFont(kRowFont);
  titleLabel->setTextColor(ql::rgb(51, 51, 51));
  titleLabel->setAlignment(hostkit::TextAlignment::Right);
  contentLabel = std::make_shared<hostkit::Label>();
  contentLabel->setFont(kRowFont);
  contentLabel->setTextColor(ql::rgb(153, 153, 153));
  contentLabel->setNumberOfLines(0);
  endLine = std::make_shared<QLOnePointLine>(hostkit::Rect{});
  for (const auto& view : std::initializer_list<std::shared_ptr<hostkit::View>>{titleLabel, contentLabel, endLine})
    contentView().addSubview(view);
  layoutSubviews();
}

void QLOrderScheduleCell::setLabels(double alignmentWidth) {
  alignmentWidth_ = alignmentWidth;
  titleLabel->setFrame({10, 14, alignmentWidth - 20, 16});
  layoutSubviews();
}

void QLOrderScheduleCell::setIsEnd(bool isEnd) {
  isEnd_ = isEnd;
  endLine->setBackgroundColor(isEnd ? ql::rgb(246, 246, 246) : hostkit::Color{0, 0, 0, 0});
  layoutSubviews();
}

void QLOrderScheduleCell::layoutSubviews() {
  const hostkit::Rect row = frame();
  // In a 320-wide row with an 80-wide caption column the value starts at 80 and is 230 wide; the
  // 28 taken off the height is 14 above and 14 below.
  contentLabel->setFrame({alignmentWidth_, 14, row.width - alignmentWidth_ - 10, row.height - 28});
  const double inset = isEnd_ ? 0 : 10;
  endLine->setFrame({inset, row.height - 1, row.width - inset, 1});
}

double QLOrderScheduleCell::calculateHeight(const std::string& text, hostkit::Size limit) {
  const hostkit::Size size = hostkit::TextMeasure::measure(text, kRowFont, limit, hostkit::LineBreak::ByWord);
  // Text measuring 16 high gives exactly 44; text measuring 40 gives 68.
  return std::max(44.0, size.height + 28);
}
