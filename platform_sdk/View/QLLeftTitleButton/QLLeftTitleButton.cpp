/*
 * Makes a menu row with a title and an arrow icon, and keeps the title's left offset. Changing the
 * offset only stores it and asks for a redraw.
 */
#include "platform_sdk/View/QLLeftTitleButton/QLLeftTitleButton.h"

#include "platform_sdk/Utils/QLUtility.h"

std::shared_ptr<QLLeftTitleButton> QLLeftTitleButton::getButtonWithFrame(const hostkit::Rect& frame,
                                                                         const std::string& title) {
  auto button = std::make_shared<QLLeftTitleButton>(frame);
  button->setAutoresizingMask(hostkit::kFlexibleWidth);
  button->setTitle(title);
  button->setBackgroundColor({1, 1, 1, 1});
  button->setTitleColor({51 / 255.0, 51 / 255.0, 51 / 255.0, 1});
  button->setTitleFont(hostkit::Font{"STHeitiSC-Light", 16});
  // On a 320-point frame the icon starts at 296 and ends at 310, and the flexible left margin
  // keeps that 10-point gap when the row is resized.
  button->icon_ = std::make_shared<hostkit::ImageView>(hostkit::Rect{frame.width - 24, 15, 14, 14});
  button->icon_->setImage(QLUtility::imageInBundleWithName("detail_icon.png").value_or(""));
  button->icon_->setAutoresizingMask(hostkit::kFlexibleLeftMargin);
  button->addSubview(button->icon_);
  return button;
}

void QLLeftTitleButton::setLeftWith(double left) {
  leftWith_ = left;
  setNeedsDisplay();
}
