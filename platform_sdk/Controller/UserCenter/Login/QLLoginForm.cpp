/*
 * Builds a panel of captioned input rows inside a parent view and adds a switch or a pull-down
 * button to a row on request. The parent holds the panel and callers keep the fields they need, so
 * the form object itself can go once the screen is laid out.
 */
#include "platform_sdk/Controller/UserCenter/Login/QLLoginForm.h"

#include "platform_sdk/Utils/QLExtensions.h"
#include "platform_sdk/Utils/QLUtility.h"
#include "platform_sdk/View/QLOnePointLine/QLOnePointLine.h"

namespace {
constexpr double kRow = 45;
}

QLLoginForm::QLLoginForm(hostkit::View& parent, double top, double width, const std::vector<std::string>& captions)
    : top_(top) {
  // The extra point holds the closing rule: two rows give 91, with that rule at y 90.
  const double height = kRow * captions.size() + 1;
  panel_ = std::make_shared<hostkit::View>(hostkit::Rect{0, top, width, height});
  panel_->setBackgroundColor({1, 1, 1, 1});
  panel_->setAutoresizingMask(hostkit::kFlexibleWidth);
  for (size_t i = 0; i < captions.size(); ++i) {
    const double y = kRow * i;
    auto caption = std::make_shared<hostkit::Label>(hostkit::Rect{10, y + 11, 70, 22});
    caption->setText(captions[i]);
    caption->setTextColor(ql::rgb(33, 33, 33));
    panel_->addSubview(caption);
    // Leaves 90 for the caption and 60 on the right for a row's switch or button.
    auto field = std::make_shared<hostkit::TextField>(hostkit::Rect{90, y + 8, width - 90 - 60, 30});
    field->setFont(hostkit::Font{"", 17});
    field->setClearsWhileEditing(true);
    field->setAutoresizingMask(hostkit::kFlexibleWidth);
    panel_->addSubview(field);
    fields_.push_back(field);
    // The first rule spans the panel; later ones start at 10, in line with the captions.
    const double inset = i == 0 ? 0 : 10;
    panel_->addSubview(std::make_shared<QLOnePointLine>(hostkit::Rect{inset, y, width - inset, 1}));
  }
  panel_->addSubview(std::make_shared<QLOnePointLine>(hostkit::Rect{0, height - 1, width, 1}));
  parent.addSubview(panel_);
}

std::shared_ptr<hostkit::Switch> QLLoginForm::addPasswordSwitch(size_t row, std::function<void()> changed) {
  const double width = panel_->frame().width;
  auto toggle = std::make_shared<hostkit::Switch>(hostkit::Rect{width - 61, kRow * row + 7, 51, 31});
  // Set before the action is attached, so the callback does not run for it and the caller must
  // apply the off state itself.
  toggle->setOn(false);
  toggle->setOnTintColor(ql::rgb(238, 238, 238));
  toggle->setAutoresizingMask(hostkit::kFlexibleLeftMargin);
  toggle->addAction(hostkit::ControlEvent::ValueChanged, [changed](hostkit::Control&) { changed(); });
  panel_->addSubview(toggle);
  return toggle;
}

std::shared_ptr<hostkit::Button> QLLoginForm::addPullDown(size_t row, std::function<void()> tapped) {
  const double width = panel_->frame().width;
  auto button = std::make_shared<hostkit::Button>(hostkit::Rect{width - 55, kRow * row, 55, 44});
  // Without the image the button is still added and still works.
  if (auto image = QLUtility::imageInBundleWithName("btn_login_pull_def2x.png")) button->setImage(*image);
  button->setAutoresizingMask(hostkit::kFlexibleLeftMargin);
  button->addTarget([tapped](hostkit::Button&) { tapped(); });
  panel_->addSubview(button);
  return button;
}
