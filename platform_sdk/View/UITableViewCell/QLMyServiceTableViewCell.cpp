/*
 * Shows one service record as a row of three labels over a rule. The constructor creates the
 * parts; upadateCell places the labels by the column positions it is given, sets their text,
 * styles the rule and ends with the read state, which picks one colour for the three labels. A
 * call sets all of these afresh, so the same cell can be filled again with another record.
 */
#include "platform_sdk/View/UITableViewCell/QLMyServiceTableViewCell.h"

#include "platform_sdk/Utils/QLBoolText.h"
#include "platform_sdk/Utils/QLExtensions.h"
#include "platform_sdk/Utils/QLUtility.h"

namespace {

using hostkit::Rect;

// A missing or null value is false.
bool boolField(const QLDict& record, const char* key) {
  const std::optional<std::string> text = QLUtility::safeString(record, key);
  return text && boolValueOfText(*text);
}

}  // namespace

QLMyServiceTableViewCell::QLMyServiceTableViewCell(const std::string& reuseIdentifier)
    : hostkit::TableCell(reuseIdentifier) {
  setBackgroundColor({1, 1, 1, 1});
  appealNumberLabel = std::make_shared<hostkit::Label>();
  appealNumberLabel->setFont(hostkit::Font{"HelveticaNeue", 12});
  problemLabel = std::make_shared<hostkit::Label>();
  problemLabel->setFont(hostkit::Font{"STHeitiSC-Light", 13});
  statusLabel = std::make_shared<hostkit::Label>();
  statusLabel->setFont(hostkit::Font{"STHeitiSC-Light", 13});
  for (const auto& label : {appealNumberLabel, problemLabel, statusLabel}) contentView().addSubview(label);
  endLine = std::make_shared<QLOnePointLine>(Rect{10, frame().height - 1, frame().width - 10, 1});
  endLine->setLineColor(ql::rgb(221, 221, 221));
  endLine->setAutoresizingMask(hostkit::kFlexibleWidth | hostkit::kFlexibleTopMargin);
  contentView().addSubview(endLine);
}

void QLMyServiceTableViewCell::upadateCell(const QLDict& record, bool isEndCell, const Columns& size) {
  // A column stops one gap before the next begins: with typeX 100 and gap 5 this label runs from
  // 10 to 95.
  appealNumberLabel->setFrame(Rect{10, 7, size.typeX - 10 - size.gap, 30});
  appealNumberLabel->setText(QLUtility::safeString(record, "appealcode").value_or(""));
  problemLabel->setFrame(Rect{size.typeX, 7, size.statusX - size.typeX - size.gap, 30});
  problemLabel->setText(QLUtility::safeString(record, "type").value_or(""));
  // The last column stops 10 points before the given width: statusX 220 and width 320 give a label
  // 90 wide.
  statusLabel->setFrame(Rect{size.statusX, 7, size.width - size.statusX - 10, 30});
  statusLabel->setText(QLUtility::safeString(record, "status").value_or(""));
  const double foot = frame().height - 1;
  // Both branches set the frame, the line colour and the background, because a reused cell may
  // still have the look of the other kind of row.
  if (isEndCell) {
    endLine->setFrame(Rect{0, foot, frame().width, 1});
    endLine->setLineColor(ql::rgb(200, 200, 200));
    endLine->setBackgroundColor(ql::rgb(246, 246, 246));
  } else {
    endLine->setFrame(Rect{10, foot, frame().width - 10, 1});
    endLine->setLineColor(ql::rgb(221, 221, 221));
    endLine->setBackgroundColor({0, 0, 0, 0});
  }
  // A record without this field counts as unread and is shown in black.
  setIsRead(boolField(record, "if_gamer_view"));
}

void QLMyServiceTableViewCell::setIsRead(bool isRead) {
  const hostkit::Color color = isRead ? ql::rgb(153, 153, 153) : hostkit::Color{0, 0, 0, 1};
  for (const auto& label : {appealNumberLabel, problemLabel, statusLabel}) label->setTextColor(color);
}
