/*
 * Builds the rows of a form: a caption with an optional star, and beside it a text field, a
 * dropdown value, an upload value or a date and time pair. The base cell holds the caption, the
 * rule and the measuring; the other cells add their own control, which is placed from the
 * caption's right edge, so the caption is set first. The height functions work from texts and
 * widths alone and repeat the arithmetic of the filling code, so the two must change together.
 * Edits and button taps are reported through showBlock and selectBlock.
 */
#include "platform_sdk/View/UITableViewCell/QLServiceFormCells.h"

#include <algorithm>

#include "hostkit/ui/text/TextMeasure.h"
#include "platform_sdk/Utils/QLExtensions.h"
#include "platform_sdk/Utils/QLUtility.h"

namespace {

using hostkit::Rect;

// Captions and values are both measured and drawn in this font. Changing it in one place only
// would make widths and row heights disagree with the text.
const hostkit::Font kFormFont{"STHeitiSC-Light", 15};
constexpr double kValueHeightLimit = 1000;
constexpr double kValueTop = 5;
constexpr double kValueMinHeight = 34;
constexpr double kIconWidth = 13;

// The three leading spaces make room for the star that lies over the caption's left end. Measuring
// and showing both use this function, so the spaces count in both.
std::string captionText(const std::optional<std::string>& text, bool required) {
  return required ? "   " + text.value_or("") : text.value_or("");
}

}  // namespace

QLServiceCell::QLServiceCell(const std::string& reuseIdentifier) : hostkit::TableCell(reuseIdentifier) {
  setBackgroundColor({1, 1, 1, 1});
  infoLabel = std::make_shared<hostkit::Label>(Rect{10, 10, 70, 24});
  infoLabel->setBackgroundColor({0, 0, 0, 0});
  infoLabel->setFont(kFormFont);
  contentView().addSubview(infoLabel);
  endLine = std::make_shared<QLOnePointLine>(Rect{0, 0, 0, 1});
  endLine->setAutoresizingMask(hostkit::kFlexibleWidth | hostkit::kFlexibleTopMargin);
  if (reuseIdentifier.find("end") == std::string::npos) endLine->setBackgroundColor(ql::rgb(246, 246, 246));
  contentView().addSubview(endLine);
  // The qualified call runs this class's layout only, since the derived parts do not exist yet,
  // and gives the rule its first real frame.
  QLServiceCell::layoutSubviews();
}

// The line keeps to the foot of the row, across it (the last row) or from 10 points in.
void QLServiceCell::layoutSubviews() {
  // A layout pass may come before the constructor has made the rule.
  if (!endLine) return;
  const double inset = reuseIdentifier().find("end") == std::string::npos ? 10 : 0;
  endLine->setFrame(Rect{inset, frame().height - 1, frame().width - inset, 1});
}

// Computes the height a row needs for a wrapped value. `valueRight` is the x where the value must
// end, not its width.
double QLServiceCell::rowHeightForValue(const std::optional<std::string>& caption, bool required,
                                       const std::optional<std::string>& value, double valueRight) {
  // This is the left edge fillValueLabel uses: the caption's margin of 10, its text width and a
  // gap of 10. A caption 60 wide puts the value at 80, so with valueRight 280 it wraps at 200.
  const double left = 10 + ql::textSize(captionText(caption, required), kFormFont).width + 10;
  const double needed =
      hostkit::TextMeasure::measure(value.value_or(""), kFormFont, hostkit::Size{valueRight - left, kValueHeightLimit})
          .height;
  // A value 20 points high still gets the minimum, 34 + 10 = 44, while one 54 high gives 64.
  return std::max(kValueMinHeight, needed) + 2 * kValueTop;
}

// Sets the caption's text, star and width. Whatever stands to its right must be placed after this
// call, because the width follows the text.
void QLServiceCell::setCaption(const std::optional<std::string>& text, bool required) {
  const std::string shown = captionText(text, required);
  if (required) {
    // The star is made once and later only shown or hidden, so a reused cell can change between
    // required and optional without piling up labels.
    if (!requiredIconLabel) {
      requiredIconLabel = std::make_shared<hostkit::Label>(Rect{0, 0, 10, infoLabel->frame().height});
      requiredIconLabel->setTextColor(ql::rgb(255, 102, 0));
      requiredIconLabel->setBackgroundColor({1, 1, 1, 1});
      requiredIconLabel->setFont(hostkit::Font{"HelveticaNeue", 20});
      infoLabel->addSubview(requiredIconLabel);
    }
    requiredIconLabel->setText("*");
    requiredIconLabel->setHidden(false);
  } else if (requiredIconLabel) {
    requiredIconLabel->setHidden(true);
  }
  ql::setWidth(*infoLabel, ql::textSize(shown, kFormFont).width);
  infoLabel->setText(shown);
}

// Zero lines means no line limit, so a long value can wrap. The left edge and width remain zero
// until fillValueLabel sets them.
std::shared_ptr<hostkit::Label> QLServiceCell::makeValueLabel() {
  auto label = std::make_shared<hostkit::Label>(Rect{0, kValueTop, 0, kValueMinHeight});
  label->setFont(kFormFont);
  label->setBackgroundColor({0, 0, 0, 0});
  label->setNumberOfLines(0);
  return label;
}

// Puts the value 10 points after the caption, and returns true when the wrapped text needed more
// height than the label had. `width` is the value's right edge: with the caption ending at 70 and
// a width of 287, the label starts at 80 and is 207 wide.
bool QLServiceCell::fillValueLabel(hostkit::Label& label, const std::optional<std::string>& value, double width) {
  ql::setLeft(label, ql::right(*infoLabel) + 10);
  // The left edge must already be set, as the width is what remains from there.
  ql::setWidth(label, width - ql::left(label));
  const double needed = hostkit::TextMeasure::measure(value.value_or(""), label.font(),
                                                      hostkit::Size{width - ql::left(label), kValueHeightLimit})
                            .height;
  const bool grew = needed > ql::height(label);
  if (grew) ql::setHeight(label, needed);
  label.setText(value.value_or(""));
  return grew;
}

QLServiceFormCell::QLServiceFormCell(const std::string& reuseIdentifier) : QLServiceCell(reuseIdentifier) {
  inputView = std::make_shared<QLHPGrowingTextView>(Rect{85, 5, frame().width - 85 - 20, 34});
  inputView->setReturnKey(hostkit::ReturnKey::Done);
  inputView->shouldResetHeight = false;
  inputView->setFont(kFormFont);
  inputView->originHeight = 34;
  inputView->setBackgroundColor({0, 0, 0, 0});
  inputView->scrollEnabled = true;
  contentView().addSubview(inputView);
  wire();
}

// The text view is the cell's own subview, so its hooks may use the cell.
void QLServiceFormCell::wire() {
  inputView->setDidBeginEditing([this] {
    // The flag is set before showBlock runs. If that callback changes the flag watched in observe,
    // this field is already known as the one being edited and stays enabled.
    isEditing = true;
    if (showBlock) showBlock(*this, true);
  });
  inputView->setDidEndEditing([this] {
    isEditing = false;
    inputView->resetHeight(false);
    // The height is read after resetHeight and stored before showBlock runs, so the callback finds
    // the new value. The extra 10 are the margins, 5 above and 5 below.
    currentHeight = ql::height(*inputView) + 10;
    if (showBlock) showBlock(*this, false);
  });
  // A line break (Return, or pasted in) is never typed: it ends the edit.
  std::weak_ptr<hostkit::View> weak = inputView->weak_from_this();
  // The view owns this hook, so a strong pointer to the view in it would form a cycle and keep the
  // view alive.
  inputView->setShouldChange([weak](size_t, size_t, const std::string& text) {
    if (text.find('\n') == std::string::npos) return true;
    if (auto view = weak.lock()) view->resignFirstResponder();
    // The whole change is refused, not just the line break: pasting two lines adds neither of
    // them.
    return false;
  });
}

// The caption comes first because the field starts 10 points after it. With the caption ending at
// 70 and a width of 320, the field starts at 80 and is 230 wide.
void QLServiceFormCell::setInfoLabelWithText(const std::optional<std::string>& text, double width, bool required) {
  setCaption(text, required);
  ql::setLeft(*inputView, ql::right(*infoLabel) + 10);
  ql::setWidth(*inputView, width - ql::left(*inputView) - 10);
}

void QLServiceFormCell::setInputText(const std::optional<std::string>& text) {
  inputView->setText(text.value_or(""));
  // currentHeight includes 10 points of margin, so 64 restores a field 54 high. Below 44, the
  // height of a 34-point field with its margins, the field is left alone.
  if (currentHeight >= 44) ql::setHeight(*inputView, currentHeight - 10);
}

void QLServiceFormCell::endEdit() { inputView->resignFirstResponder(); }

// Ties the field to a screen's editing flag. While the flag is true only the field being edited
// takes touches; when it turns false the field is enabled again. The cell must already be held by
// a shared_ptr, so this cannot be called from a constructor.
void QLServiceFormCell::observe(hostkit::Observable<bool>& screenIsEditing, std::weak_ptr<const void> screen) {
  // The old subscription goes first, so a reused cell does not go on following the previous flag.
  subscription_.cancel();
  observer = std::move(screen);
  // Held weakly by the flag: the callback runs only while the cell lives.
  subscription_ = screenIsEditing.subscribe(
      weak_from_this(), [this](const bool& editing) { inputView->setUserInteractionEnabled(!editing || isEditing); });
}

QLServiceDropdownFormCell::QLServiceDropdownFormCell(const std::string& reuseIdentifier)
    : QLServiceCell(reuseIdentifier) {
  valueLabel = makeValueLabel();
  contentView().addSubview(valueLabel);
  actionIcon = std::make_shared<hostkit::ImageView>(Rect{frame().width - 10 - kIconWidth, 18, kIconWidth, 8});
  actionIcon->setImage(QLUtility::imageInBundleWithName("btn_login_pull_def2x.png").value_or(""));
  actionIcon->setAutoresizingMask(hostkit::kFlexibleLeftMargin);
  contentView().addSubview(actionIcon);
}

void QLServiceDropdownFormCell::layoutSubviews() {
  QLServiceCell::layoutSubviews();
  // The icon does not exist yet while the constructor is adding the value label.
  if (actionIcon) ql::setLeft(*actionIcon, frame().width - 10 - kIconWidth);
}

double QLServiceDropdownFormCell::heightForValue(const std::optional<std::string>& info,
                                                 const std::optional<std::string>& value, double width,
                                                 bool required) {
  // The value ends before the icon and the 10 points on each side of it: a width of 320 gives 287.
  // setInfo must arrive at the same edge.
  return rowHeightForValue(info, required, value, width - 10 - kIconWidth - 10);
}

void QLServiceDropdownFormCell::setInfo(const std::optional<std::string>& info, const std::optional<std::string>& value,
                                        double width, bool required) {
  setCaption(info, required);
  // cellHeight is updated only when the label had to grow; a label grown to 54 gives 64.
  if (fillValueLabel(*valueLabel, value, width - 10 - ql::width(*actionIcon) - 10))
    cellHeight = ql::height(*valueLabel) + 10;
}

QLServiceUploadFileCell::QLServiceUploadFileCell(const std::string& reuseIdentifier)
    : QLServiceCell(reuseIdentifier), valueLabel(makeValueLabel()) {
  contentView().addSubview(valueLabel);
}

void QLServiceUploadFileCell::setInfo(const std::optional<std::string>& info, const std::optional<std::string>& value,
                                      double width, bool required) {
  setCaption(info, required);
  // There is no icon here, so the value may run to 10 points from the right edge, 310 on a
  // 320-point row, the same edge as in heightForValue.
  fillValueLabel(*valueLabel, value, width - 10);
}

double QLServiceUploadFileCell::heightForValue(const std::optional<std::string>& info,
                                               const std::optional<std::string>& value, double width, bool required) {
  return rowHeightForValue(info, required, value, width - 10);
}

QLServiceDatetimeCell::QLServiceDatetimeCell(const std::string& reuseIdentifier) : QLServiceCell(reuseIdentifier) {
  // One pass makes the date button and the other the time button. The action keeps its own copy of
  // isDate, which tells selectBlock which of them was tapped.
  for (bool isDate : {true, false}) {
    auto button = std::make_shared<hostkit::Button>(Rect{0, 5, isDate ? 100.0 : 80.0, 34});
    button->setTitleFont(kFormFont);
    button->setTitleColor(ql::rgb(51, 51, 51));
    // The button is the cell's own subview, so its action may use the cell.
    button->addTarget([this, isDate](hostkit::Button&) {
      if (selectBlock) selectBlock(*this, isDate);
    });
    contentView().addSubview(button);
    (isDate ? dateButton : timeButton) = button;
  }
}

// Places the buttons from left to right, as each depends on the part before it: a caption ending
// at 70 puts the date at 80 to 180 and the time at 185. The row width is ignored because both
// buttons have fixed widths.
void QLServiceDatetimeCell::setInfo(const std::optional<std::string>& info, const std::optional<std::string>& date,
                                    const std::optional<std::string>& time, double, bool required) {
  setCaption(info, required);
  ql::setLeft(*dateButton, ql::right(*infoLabel) + 10);
  ql::setLeft(*timeButton, ql::right(*dateButton) + 5);
  updateDate(date);
  updateTime(time);
}

void QLServiceDatetimeCell::updateDate(const std::optional<std::string>& date) {
  // Only a missing date brings up the prompt; an empty string is shown as an empty title.
  dateButton->setTitle(date.value_or("选择日期"));
}

// Changes the title alone, so a newly picked time can be shown without laying out the row again.
void QLServiceDatetimeCell::updateTime(const std::optional<std::string>& time) {
  timeButton->setTitle(time.value_or("选择时间"));
}
