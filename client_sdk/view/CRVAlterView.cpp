/*
 * Builds an alert panel, shows it in its own window and reports which button was pressed.
 * initWithTitle only sizes the panel, so the caller sets the style and check box flag before
 * show(), which lays out the contents through setUp and addButtons. While shown, the alert is held
 * by the shared list, so it survives even if the caller drops its pointer. A button press reaches
 * hiddenAlterView, which takes the alert off the list, answers the delegate and then dismantles
 * the window.
 */
#include "client_sdk/view/CRVAlterView.h"

#include <algorithm>

#include "client_sdk/BasicSDK/CRVDevice.h"
#include "client_sdk/utils/CRVBundle.h"
#include "client_sdk/utils/CRVLocalized.h"
#include "hostkit/ui/input/Animation.h"
#include "hostkit/ui/input/Keyboard.h"

namespace {
const hostkit::Color kButtonTitleBlue{0, 0, 1, 1};

const char* kBundle = "CRVResourse.bundle";
const hostkit::Color kPanelGrey{234 / 255.0, 234 / 255.0, 234 / 255.0, 1};
const hostkit::Color kLightGrey{2 / 3.0, 2 / 3.0, 2 / 3.0, 1};

// Returned by reference because show, hiddenAlterView and resetForTests edit the list in place.
// Membership also means "not yet answered".
std::vector<std::shared_ptr<CRVAlterView>>& shown() {
  static std::vector<std::shared_ptr<CRVAlterView>> list;
  return list;
}

size_t characterCount(const std::string& utf8) {
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so "é", two bytes long,
  // counts as one character.
  return static_cast<size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// The phone field tells its alert when editing begins.
class PhoneField : public hostkit::TextField {
 public:
  using TextField::TextField;
  std::function<void()> didBeginEditing;
  void tapped() override {
    // The base class handles the tap first, so the callback runs after it.
    TextField::tapped();
    if (didBeginEditing) didBeginEditing();
  }
};

std::shared_ptr<hostkit::View> rule(const hostkit::Rect& frame) {
  auto view = std::make_shared<hostkit::View>(frame);
  view->setBackgroundColor(kLightGrey);
  return view;
}

}  // namespace

std::shared_ptr<CRVAlterView> CRVAlterView::initWithTitle(const std::string& title, const std::string& message,
                                                          CRVAlterViewDelegate* delegate,
                                                          const std::string& cancelTitle,
                                                          const std::string& otherCancelTitle) {
  auto alert = std::make_shared<CRVAlterView>();
  alert->title = title;
  alert->message = message;
  alert->delegate = delegate;
  alert->cancelbutTitle = cancelTitle;
  alert->otherCancelbutTitle = otherCancelTitle;
  const double screenWidth = CRVDevice::screenBounds().width;
  const bool landscape = CRVDevice::isLandspace();
  // For a 375-wide phone screen in portrait, the width is 375 - 60 = 315 and x is (375 - 315) / 2
  // = 30. The y of 150 is provisional, since show() centres the panel again.
  if (CRVDevice::isiPadDevice()) {
    alert->width = screenWidth - (landscape ? 500 : 400);
    alert->height = landscape ? 300 : 260;
  } else {
    alert->width = screenWidth - (landscape ? 280 : 60);
    alert->height = landscape ? 180 : 200;
  }
  alert->setFrame(hostkit::Rect{(screenWidth - alert->width) / 2, 150, alert->width, alert->height});
  alert->setBackgroundColor(kPanelGrey);
  alert->setCornerRadius(8);
  alert->setClipsToBounds(true);
  alert->setAutoresizingMask(hostkit::kFlexibleLeftMargin | hostkit::kFlexibleRightMargin |
                             hostkit::kFlexibleTopMargin | hostkit::kFlexibleBottomMargin);
  return alert;
}

// The limit applies to the resulting text: with 10 digits present, inserting one gives 11 and is
// accepted, inserting two gives 12 and is refused.
bool CRVAlterView::shouldChangeInput(size_t location, size_t length, const std::string& text) const {
  if (text.empty()) return true;  // deleting is always allowed
  // The text as it would be after the edit, so a paste cannot pass the limit.
  std::string after = input_ ? input_->text() : "";
  // std::string::replace throws when the offset lies past the end, so the offset is clamped before
  // the length is cut to what remains.
  location = std::min(location, after.size());
  after.replace(location, std::min(length, after.size() - location), text);
  return characterCount(after) <= kPhoneDigits;
}

// Chooses the layout by alterStyle first; ishaveCheckbox matters only when the style is neither
// message nor phone input. It works on local copies of the size, because a message without a title
// changes the height.
void CRVAlterView::setUp() {
  const bool landscape = CRVDevice::isLandspace();
  double w = width, h = height;
  using hostkit::Rect;
  auto titleLabel = std::make_shared<hostkit::Label>(Rect{0, 0, w, 30});
  titleLabel->setText(title);
  titleLabel->setAlignment(hostkit::TextAlignment::Center);
  titleLabel->setFont(hostkit::Font::system(24));
  auto messageView = std::make_shared<hostkit::TextView>();
  messageView->setEditable(false);
  messageView->setText(message);
  messageView->setBackgroundColor(kPanelGrey);
  messageView->setFont(hostkit::Font::system(14));

  if (alterStyle == kStyleMessage && title.empty()) {
    h = landscape ? 140 : 160;
    messageView->setAlignment(hostkit::TextAlignment::Center);
    messageView->setFont(hostkit::Font::system(20));
    // The text fills the space down to the button row: with h = 160 it starts at 20 and is 90
    // high, ending at 110, which is h - 50.
    messageView->setFrame(Rect{1, 20, w, h - 70});
  } else if (alterStyle == kStyleMessage) {
    addSubview(titleLabel);
    messageView->setFrame(Rect{1, 35, w, h - 85});
  } else if (alterStyle == kStylePhoneInput) {
    addSubview(titleLabel);
    auto field = std::make_shared<PhoneField>(landscape ? Rect{0, 40, w, 30} : Rect{1, 40, w, 40});
    field->setBackgroundColor(hostkit::Color{1, 1, 1, 1});
    field->setKeyboardType(hostkit::KeyboardType::NumberPad);
    field->setPlaceholder(crvLocalized("crv_please_enter_your_mobile_phone_number"));
    field->setFontSize(17);
    field->setShouldChange([this](size_t location, size_t length, const std::string& text) {
      return shouldChangeInput(location, length, text);
    });
    field->setShouldReturn([](hostkit::TextField& f) {
      f.resignFirstResponder();
      return true;
    });
    field->didBeginEditing = [this] { raiseForEditing(); };
    input_ = field;
    addSubview(field);
    messageView->setFrame(landscape ? Rect{1, 70, w, h - 120} : Rect{1, 80, w, h - 127});
  } else if (ishaveCheckbox) {
    addSubview(titleLabel);
    checkbox_ = std::make_shared<hostkit::Button>(Rect{15, h - 80, 20, 20});
    checkbox_->setImage(crvImageInBundle(kBundle, "crv_checkbox.png"));
    // A strong pointer in the handler would form a cycle from alert to check box to handler and
    // back, keeping the alert alive after teardown.
    std::weak_ptr<CRVAlterView> weak = std::static_pointer_cast<CRVAlterView>(shared_from_this());
    checkbox_->addTarget([weak](hostkit::Button&) {
      if (auto self = weak.lock()) self->checkBoxIsSelected();
    });
    addSubview(checkbox_);
    auto checkLabel = std::make_shared<hostkit::Label>(Rect{35, h - 85, 100, 30});
    checkLabel->setText(crvLocalized("crv_no_longer_remind"));
    checkLabel->setTextColor(kLightGrey);
    checkLabel->setFont(hostkit::Font::system(14));
    addSubview(checkLabel);
    messageView->setFrame(Rect{1, 40, w, h - 147});
  } else {
    messageView->setFrame(Rect{1, 40, w, h - 95});
  }
  addSubview(messageView);
  // The height is written back because show() centres the panel with it.
  height = h;
  setFrame(Rect{frame().x, frame().y, w, h});
  addButtons(w, h);
}

// An empty second title gives one full-width button with index 0. Otherwise the row is split in
// half: with w = 300, index 0 covers 0 to 150 and index 1 covers 150 to 300.
void CRVAlterView::addButtons(double w, double h) {
  using hostkit::Rect;
  addSubview(rule(Rect{0, h - 50, w, 1}));
  const bool two = !otherCancelbutTitle.empty();
  std::weak_ptr<CRVAlterView> weak = std::static_pointer_cast<CRVAlterView>(shared_from_this());
  auto makeButton = [&](const std::string& text, const Rect& frame, std::int64_t index) {
    auto button = std::make_shared<hostkit::Button>(frame);
    button->setTitle(text);
    button->setTitleColor(kButtonTitleBlue);
    button->setBackgroundImage(crvImageInBundle(kBundle, "crv_highlight_but.png"), hostkit::ControlState::Highlighted);
    // The index is captured by value, since the handler outlives this call, and the weak pointer
    // avoids an ownership cycle.
    button->addTarget([weak, index](hostkit::Button&) {
      if (auto self = weak.lock()) self->hiddenAlterView(index);
    });
    addSubview(button);
  };
  makeButton(cancelbutTitle, two ? Rect{0, h - 50, w / 2, 49} : Rect{0, h - 50, w, 49}, 0);
  if (two) {
    makeButton(otherCancelbutTitle, Rect{w / 2, h - 50, w / 2, 49}, 1);
    // Added after both buttons so that the divider lies above them.
    addSubview(rule(Rect{w / 2, h - 50, 1, 49}));
  }
}

void CRVAlterView::show() {
  // Layout comes first, as it settles the height used for centring below.
  setUp();
  const hostkit::Rect screen = CRVDevice::screenBounds();
  // Must be read before the new window becomes key, or the alert would remember its own window.
  previousKey_ = hostkit::Window::keyWindow();
  window_ = std::make_shared<hostkit::Window>(screen);
  window_->makeKeyAndVisible();
  background_ = std::make_shared<hostkit::View>(screen);
  background_->setBackgroundColor(hostkit::Color{0, 0, 0, 1});
  background_->setAlpha(0.6);
  background_->setAutoresizingMask(hostkit::kFlexibleWidth | hostkit::kFlexibleHeight);
  auto self = std::static_pointer_cast<CRVAlterView>(shared_from_this());
  shown().push_back(self);
  hostkit::Animation::animate(0.2, [&] {
    setFrame(hostkit::Rect{(screen.width - width) / 2, (screen.height - height) / 2, width, height});
    window_->addSubview(background_);
    // The panel is added after the dimming view, so it sits on top of it.
    window_->addSubview(self);
  });
}

void CRVAlterView::raiseForEditing() {
  if (!hostkit::Keyboard::shared().isOnScreen()) return;  // a desktop's keyboard covers nothing
  const hostkit::Rect screen = CRVDevice::screenBounds();
  const double raise = CRVDevice::isLandspace() ? 90 : 70;
  // The panel moves up from its centred place by the raise: on a 667-high portrait screen with a
  // height of 200, y goes from 233.5 to 163.5.
  setFrame(hostkit::Rect{(screen.width - width) / 2, screen.height / 2 - raise - height / 2, width, height});
}

// Requires the check box layout, as checkbox_ is set only in that branch of setUp.
void CRVAlterView::checkBoxIsSelected() {
  isSelected = !isSelected;
  checkbox_->setImage(crvImageInBundle(kBundle, isSelected ? "crv_checkbox_selected.png" : "crv_checkbox.png"));
}

void CRVAlterView::hiddenAlterView(std::int64_t index) {
  auto self = std::static_pointer_cast<CRVAlterView>(shared_from_this());  // alive through the teardown
  auto& list = shown();
  if (std::find(list.begin(), list.end(), self) == list.end()) return;  // answered already
  // Leaving the list before the delegate is called makes a second press, or a call from within the
  // delegate, return at the check above.
  list.erase(std::remove(list.begin(), list.end(), self), list.end());
  // The delegate is a raw pointer and must still exist when the button is pressed. It runs before
  // the teardown, so the alert's views and window are still in place.
  if (delegate) delegate->CRVAlterView_clickButtonAtIndex(*this, index, isSelected, input_ ? input_->text() : "");
  if (background_) background_->removeFromSuperview();
  // Read after the delegate has run, so a window it made key is noticed, and before window_ is
  // released.
  const bool wasKey = window_ && window_->isKeyWindow();
  removeFromSuperview();
  window_.reset();
  // Give the key back, unless the answer already showed another window.
  if (wasKey && previousKey_) {
    // previousKey_ does not own its window, which may have been destroyed meanwhile. The pointer
    // is compared with the existing windows before it is used.
    const auto windows = hostkit::Window::windows();
    if (std::find(windows.begin(), windows.end(), previousKey_) != windows.end()) previousKey_->makeKeyAndVisible();
  }
}

// Hands out a copy, so a caller can loop over it while answering alerts changes the list.
std::vector<std::shared_ptr<CRVAlterView>> CRVAlterView::shownAlerts() { return shown(); }

void CRVAlterView::resetForTests() {
  // The local vector keeps the alerts alive through the loop. Delegates are not called and the key
  // window is not handed back.
  const auto alerts = std::move(shown());
  // A moved-from vector has no guaranteed contents, so it is emptied explicitly.
  shown().clear();
  for (const auto& alert : alerts) {
    if (alert->background_) alert->background_->removeFromSuperview();
    alert->removeFromSuperview();
    alert->window_.reset();
  }
}
