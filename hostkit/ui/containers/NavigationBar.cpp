#include "hostkit/ui/containers/NavigationBar.h"

#include <algorithm>

#include "hostkit/ui/drawing/KitPalette.h"
#include "hostkit/ui/text/TextLayout.h"
#include "hostkit/ui/views/Controls.h"

namespace hostkit {
namespace {

// The back control stands this far from the bar's left edge, its text after
// the chevron the bar draws in its left part.
constexpr double kEdge = 6;
constexpr double kChevronRoom = 18;
constexpr double kTextPadding = 6;
// The title keeps at least this far from both edges, and clear of the back control.
constexpr double kTitleSide = 80;
constexpr double kTitleGap = 4;

}  // namespace

NavigationBar::NavigationBar() : title_(std::make_shared<Label>()), back_(std::make_shared<Button>()) {
  title_->setFont(Font::boldSystem(17));
  title_->setAlignment(TextAlignment::Center);
  back_->setTitleEdgeInsets(EdgeInsets{0, kChevronRoom, 0, 0});
  back_->setHidden(true);
  // The action may drop the stack holding this bar: it is copied for the call.
  back_->addTarget([this](Button&) {
    if (const std::function<void()> action = backAction_) action();
  });
  addSubview(title_);
  addSubview(back_);
  applyInk();
}

NavigationBar::~NavigationBar() {
  // A finger may still hold the control: its tap no longer reaches this bar.
  back_->removeAllActions();
}

void NavigationBar::setTintColor(std::optional<Color> tint) {
  tint_ = tint;
  applyInk();
  setNeedsDisplay();
}

bool NavigationBar::hasDarkTint() const { return tint_ && tint_->red + tint_->green + tint_->blue < 1.5; }

void NavigationBar::applyInk() {
  const bool dark = hasDarkTint();
  title_->setTextColor(dark ? palette::kWhite : palette::kBlack);
  back_->setTitleColor(dark ? palette::kWhite : palette::kTint);
  back_->setNeedsDisplay();
}

void NavigationBar::showItems(const std::string& title, const std::optional<std::string>& previousTitle) {
  title_->setText(title);
  back_->setHidden(!previousTitle);
  if (previousTitle) back_->setTitle(previousTitle->empty() ? kBackTitle : *previousTitle);
  placeItems();
  setNeedsDisplay();
}

const std::string& NavigationBar::title() const { return title_->text(); }

Button* NavigationBar::backButton() const { return back_->isHidden() ? nullptr : back_.get(); }

void NavigationBar::placeItems() {
  const double width = frame().width;
  const double height = frame().height;
  double backRight = 0;
  if (!back_->isHidden()) {
    TextLayout::Options options;
    options.lines = 1;
    const double text = TextLayout(back_->title(), back_->titleFont(), options).size().width;
    // A long title leaves the bar's middle third to the page's title.
    const double backWidth = std::min(kChevronRoom + text + kTextPadding, std::max(0.0, width / 3 - kEdge));
    back_->setFrame(Rect{kEdge, 0, backWidth, height});
    backRight = kEdge + backWidth + kTitleGap;
  }
  // Centred on the bar: as far in from the right as from the left.
  const double side = std::max(kTitleSide, backRight);
  title_->setFrame(Rect{side, 0, std::max(0.0, width - 2 * side), height});
}

}  // namespace hostkit
