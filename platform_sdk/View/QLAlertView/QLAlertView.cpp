/*
 * Builds a modal card from top to bottom and runs its appearance and dismissal. The field `height`
 * is the running cursor: setUp() lays out title and message and moves it down, each added button
 * goes in at the cursor, and show() takes the result as the card's height, so buttons belong
 * before show(). A tap reaches dismissWithButton(), which fades the card out, gives up the alert
 * window if no other card is left and then tells the delegate.
 */
#include "platform_sdk/View/QLAlertView/QLAlertView.h"

#include <utility>

#include "hostkit/app/Application.h"
#include "hostkit/ui/input/Animation.h"
#include "hostkit/ui/text/TextMeasure.h"
#include "platform_sdk/View/QLAlertView/QLAlertViewManager.h"

namespace {

using hostkit::Rect;

// Leaves 15 points on each side of the 300-point card; heightWithText() wraps at the same width
// the label gets.
constexpr double kMessageWidth = 270;
// No height limit: a bound far beyond any text.
constexpr double kUnlimitedHeight = 1e9;
constexpr double kTitleHeight = 40;
const hostkit::Color kRuleGrey{211 / 255.0, 211 / 255.0, 211 / 255.0, 1};
const hostkit::Font kMessageFont{"Helvetica", 15};
const char* const kUpImage = "greenUp.png";
const char* const kDownImage = "greenDown.png";

}  // namespace

std::shared_ptr<QLAlertView> QLAlertView::initWithTitile(const std::optional<std::string>& title,
                                                         const std::optional<std::string>& message,
                                                         std::weak_ptr<QLAlertViewDelegate> delegate) {
  auto alert = std::make_shared<QLAlertView>();
  alert->title = title;
  alert->message = message;
  alert->alertDelegate = std::move(delegate);
  alert->buttons.reserve(2);
  // Comes after the fields are filled in, because the labels are made from them here; changing
  // title or message later does not rebuild them.
  alert->setUp();
  return alert;
}

void QLAlertView::addRule(const Rect& frame) {
  auto rule = std::make_shared<hostkit::View>(frame);
  rule->setBackgroundColor(kRuleGrey);
  addSubview(rule);
}

void QLAlertView::setUp() {
  setFrame(Rect{0, 0, kWidth, 0});
  setBackgroundColor({1, 1, 1, 1});
  setAutoresizingMask(hostkit::kFlexibleLeftMargin | hostkit::kFlexibleRightMargin | hostkit::kFlexibleTopMargin |
                      hostkit::kFlexibleBottomMargin);
  height = 0;
  // With neither title nor message the cursor stays at 0 and the first button starts at the very
  // top.
  if (title || message) {
    addRule(Rect{0, 0, kWidth, 1});
    height = 1;
  }
  if (title) {
    auto label = std::make_shared<hostkit::Label>(Rect{0, height, kWidth, kTitleHeight});
    label->setText(*title);
    label->setFont(hostkit::Font{"Helvetica", 18});
    label->setAlignment(hostkit::TextAlignment::Center);
    label->setTextColor({0, 0, 0, 1});
    addSubview(label);
    addRule(Rect{0, kTitleHeight, kWidth, 1});
    // Moves the cursor from 1 to 42: the 40-point label and one point for the rule.
    height += kTitleHeight + 1;
  }
  if (message) {
    const double textHeight = heightWithText(message, kMessageFont);
    auto label = std::make_shared<hostkit::Label>(Rect{15, height + 17, kMessageWidth, textHeight});
    label->setText(*message);
    label->setFont(kMessageFont);
    label->setNumberOfLines(0);
    label->setAlignment(hostkit::TextAlignment::Center);
    label->setTextColor({0.5, 0.5, 0.5, 1});
    addSubview(label);
    // 17 points above the text and 17 below. After a title, a text 18 high sits at 42 + 17 = 59
    // and the cursor ends at 42 + 18 + 34 = 94.
    height += textHeight + 34;
  }
  // The side rules are as tall as the cursor is now, so they end where the first button will
  // begin.
  addRule(Rect{0, 0, 1, height});
  addRule(Rect{kWidth - 1, 0, 1, height});
}

void QLAlertView::addBUttonWithTtile(const std::optional<std::string>& title) {
  addButtonWithTitle(title, std::nullopt, std::nullopt);
}

void QLAlertView::addButtonWithTitle(const std::optional<std::string>& title,
                                     const std::optional<std::string>& backImage,
                                     const std::optional<std::string>& pressImage) {
  if (!title) return;
  // Three points wider than the card on each side, from -3 to 303.
  auto button = std::make_shared<QLAlertButton>(Rect{-3, height, kWidth + 6, kButtonHeight});
  // The tag carries the button's position: 201404 for the first, 201405 for the second.
  // dismissWithButton() subtracts the base to get the index back.
  button->setTag(kButtonTagBase + static_cast<int>(buttons.size()));
  button->setTitle(*title);
  button->setTitleColor({1, 1, 1, 1});
  // Weak, because the card owns the button and the button its handler; a strong pointer would
  // close a cycle and the card would never be freed.
  std::weak_ptr<hostkit::View> weak = weak_from_this();
  button->addTarget([weak](hostkit::Button& tapped) {
    if (auto self = weak.lock())
      static_cast<QLAlertView&>(*self).dismissWithButton(static_cast<QLAlertButton&>(tapped));
  });
  if (backImage) {
    button->hasBackImage = true;
    button->setBackgroundImage(*backImage);
    if (pressImage) button->setBackgroundImage(*pressImage, hostkit::ControlState::Highlighted);
  } else {
    // The list does not hold the new button yet: the first gets the up image, the second the down
    // image, and adding a third turns the second back to up. Buttons with their own image are left
    // alone.
    button->setBackgroundImage(buttons.empty() ? kUpImage : kDownImage);
  }
  // Only the last of two or more buttons shows the down image.
  if (buttons.size() >= 2 && !buttons.back()->hasBackImage) buttons.back()->setBackgroundImage(kUpImage);
  buttons.push_back(button);
  addSubview(button);
  height += kButtonHeight;
}

std::optional<std::string> QLAlertView::buttonTitleAtIndex(long index) const {
  // The sign is tested before the cast, which would turn -1 into a huge index.
  if (index < 0 || static_cast<size_t>(index) >= buttons.size()) return std::nullopt;
  return buttons[static_cast<size_t>(index)]->title();
}

bool QLAlertView::isLandspace() {
  const hostkit::InterfaceOrientation side = hostkit::Application::shared().statusBarOrientation();
  return side == hostkit::InterfaceOrientation::LandscapeLeft || side == hostkit::InterfaceOrientation::LandscapeRight;
}

double QLAlertView::heightWithText(const std::optional<std::string>& text, const hostkit::Font& font) {
  if (!text) return 0;
  return hostkit::TextMeasure::measure(*text, font, hostkit::Size{kMessageWidth, kUnlimitedHeight}).height;
}

void QLAlertView::show() {
  QLAlertViewManager& manager = QLAlertViewManager::shareManager();
  // Has to come first: it gives the root view its frame, and the centre is computed from those
  // bounds.
  manager.showAlertWindow();
  const Rect root = manager.rootView().bounds();
  hostkit::Point centre{root.x + root.width / 2, root.y + root.height / 2};
  // In landscape the two coordinates trade places: a 320 by 480 root gives (240, 160) instead of
  // (160, 240).
  if (isLandspace()) std::swap(centre.x, centre.y);
  setFrame(Rect{centre.x - kWidth / 2, centre.y - height / 2, kWidth, height});
  manager.addAlertView(shared_from_this());
  // The starting state of the animation: transparent and a fifth too large, settling to full
  // opacity and normal size.
  setAlpha(0);
  setTransform(hostkit::Transform::scale(1.2, 1.2));
  hostkit::Animation::animate(kAnimationDuration, [this] {
    setAlpha(1);
    setTransform(hostkit::Transform::identity());
  });
}

void QLAlertView::dismissWithButton(QLAlertButton& button) {
  const long index = button.tag() - kButtonTagBase;
  // Held by the completion below, so the card outlives its removal from the root view and is still
  // valid when the delegate receives it.
  std::shared_ptr<QLAlertView> self = std::static_pointer_cast<QLAlertView>(shared_from_this());
  hostkit::Animation::animate(
      kAnimationDuration,
      [this] {
        setAlpha(0);
        setTransform(hostkit::Transform::scale(0.9, 0.9));
      },
      [self, index] {
        self->removeFromSuperview();
        // Another card still showing keeps the window: it hides with its last card.
        QLAlertViewManager& manager = QLAlertViewManager::shareManager();
        // This card has already left the root view, so an empty list means no other card is
        // showing. The delegate is told after the window has been dealt with.
        if (manager.rootView().subviews().empty()) manager.dismissAlert();
        if (auto delegate = self->alertDelegate.lock()) delegate->alertViewDismissWithButtonIndex(*self, index);
      });
}
