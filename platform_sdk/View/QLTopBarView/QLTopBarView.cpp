/*
 * Builds a screen header and lets the screen set its title and side buttons. The constructor makes
 * the fixed parts, while the right button is created by the first call that sets it. Button frames
 * follow the measured width of their titles, and both button setters pass their action through one
 * helper that swaps or keeps the touch handler.
 */
#include "platform_sdk/View/QLTopBarView/QLTopBarView.h"

#include "platform_sdk/Utils/QLExtensions.h"
#include "platform_sdk/Utils/QLUtility.h"
#include "platform_sdk/View/QLOnePointLine/QLOnePointLine.h"

namespace {

// Shared by the measuring helper and both side buttons, so that the computed frames fit the titles
// as drawn.
const hostkit::Font kButtonFont{"STHeitiSC-Medium", 16};

// The very large width limit keeps the title from wrapping, so the result is its full width on one
// line.
double textWidth(const std::string& text) {
  return hostkit::TextMeasure::measure(text, kButtonFont, hostkit::Size{1e6, 44}).width;
}

// Replaces the button's touch action with `action` when one is given; a title
// alone keeps the action the screen set.
void wire(hostkit::Button& button, const QLTopBarView::Action& action) {
  if (!action) return;
  button.removeAllActions();
  // The handler holds its own copy of the action, so the caller's may go away.
  button.addTarget([action](hostkit::Button&) { action(); });
}

}  // namespace

QLTopBarView::QLTopBarView(const hostkit::Rect& frame) : hostkit::View(frame) {
  const double width = frame.width;
  backView_ = std::make_shared<hostkit::ImageView>(hostkit::Rect{0, 0, width, kHeaderHeight});
  backView_->setBackgroundColor({1, 1, 1, 1});
  backView_->setAutoresizingMask(hostkit::kFlexibleWidth);
  addSubview(backView_);

  centerTitleLabel_ = std::make_shared<hostkit::Label>(hostkit::Rect{0, 11, width, 22});
  centerTitleLabel_->setAlignment(hostkit::TextAlignment::Center);
  centerTitleLabel_->setTextColor(ql::rgb(33, 33, 33));
  centerTitleLabel_->setFont(hostkit::Font{"STHeitiSC-Medium", 20});
  centerTitleLabel_->setAutoresizingMask(hostkit::kFlexibleWidth);
  addSubview(centerTitleLabel_);

  leftButton_ = std::make_shared<hostkit::Button>();
  leftButton_->setTitleFont(kButtonFont);
  leftButton_->setTitleColor(ql::rgb(255, 102, 0));
  leftButton_->setTitleColor(ql::rgb(255, 142, 40), hostkit::ControlState::Highlighted);
  addSubview(leftButton_);

  returnButtonIcon_ = std::make_shared<hostkit::Button>(hostkit::Rect{10, 10, 12, 21});
  returnButtonIcon_->setBackgroundImage(QLUtility::imageInBundleWithName("btn_login_Return_def2x.png").value_or(""));
  returnButtonIcon_->setBackgroundImage(QLUtility::imageInBundleWithName("btn_login_Return_hl2x.png").value_or(""),
                                        hostkit::ControlState::Highlighted);
  // As a child of the left button the arrow is hidden together with it.
  leftButton_->addSubview(returnButtonIcon_);

  auto rule = std::make_shared<QLOnePointLine>(hostkit::Rect{0, 43, width, 1});
  rule->setLineColor(ql::rgb(178, 178, 178));
  rule->setBackgroundColor(ql::rgb(246, 246, 246));
  addSubview(rule);
  setClipsToBounds(true);
}

void QLTopBarView::setLeftButtonWithTitle(const std::string& title, Action action) {
  // The 28 points before the title leave room for the arrow, which spans x 10 to 22. A title 32
  // points wide gives a button 60 wide.
  leftButton_->setFrame(hostkit::Rect{0, 0, textWidth(title) + 28, kHeaderHeight});
  leftButton_->setTitleEdgeInsets(hostkit::EdgeInsets{0, 28, 0, 0});
  leftButton_->setTitle(title);
  wire(*leftButton_, action);
  // The arrow is a button of its own and takes the taps that land on it, so it needs the same
  // action.
  wire(*returnButtonIcon_, action);
}

void QLTopBarView::setRightButtonWithTitle(const std::string& title, Action action) {
  if (!rightButton_) {
    rightButton_ = std::make_shared<hostkit::Button>();
    rightButton_->setTitleColor(ql::rgb(255, 102, 0));
    rightButton_->setTitleFont(kButtonFont);
    rightButton_->setAutoresizingMask(hostkit::kFlexibleLeftMargin);
    addSubview(rightButton_);
  }
  rightButton_->setTitle(title);
  const double text = textWidth(title);
  // The button ends at the panel's right edge with 10 points after the title: on a 320-point panel
  // a 40-point title gives x 270 and width 50.
  rightButton_->setFrame(hostkit::Rect{frame().width - text - 10, 0, text + 10, kHeaderHeight});
  rightButton_->setTitleEdgeInsets(hostkit::EdgeInsets{0, 0, 0, 10});
  wire(*rightButton_, action);
}

void QLTopBarView::setTitleWithString(const std::string& title) { centerTitleLabel_->setText(title); }

void QLTopBarView::hideLeftButton() { leftButton_->setHidden(true); }

void QLTopBarView::hideRightButton() {
  if (rightButton_) rightButton_->setHidden(true);
}
