/*
 * Builds the pieces of a binding screen and looks after its request and loading indicator.
 * buildPanel comes first, because the fields and the switch go into the panel it creates and the
 * button into its scroll view. The request in flight is held in QLRequest, apart from the base
 * class's list, so leaving the screen drops it here as well as cancelling the tracked ones.
 */
#include "platform_sdk/Controller/QLBindingScreen.h"

#include "platform_sdk/Utils/QLBase.h"
#include "platform_sdk/Utils/QLExtensions.h"
#include "platform_sdk/View/QLOnePointLine/QLOnePointLine.h"

namespace {

const hostkit::Font kMedium14{"STHeitiSC-Medium", 14};
const hostkit::Font kMedium16{"STHeitiSC-Medium", 16};

}  // namespace

QLBindingScreen::~QLBindingScreen() { dropRequest(); }

void QLBindingScreen::viewWillDisappear(bool animated) {
  QLBaseViewController::viewWillDisappear(animated);
  dropRequest();
  hideLoading();
}

// Resetting the pointer makes a second call harmless, as when the screen disappears and is then
// destroyed.
void QLBindingScreen::dropRequest() {
  if (QLRequest) QLRequest->clearDelegatesAndCancel();
  QLRequest.reset();
}

void QLBindingScreen::showLoading() { QLBase::sharedInstance().showHUDwithView(*view(), true); }

void QLBindingScreen::hideLoading() {
  // The check keeps view() from being asked for on a screen whose view isn't loaded.
  if (isViewLoaded()) QLBase::sharedInstance().hiddenHUDwithView(*view(), true);
}

void QLBindingScreen::switchAction() {
  if (passwordTextField && switchButton) passwordTextField->setSecure(!switchButton->isOn());
}

void QLBindingScreen::hiddenKeyBoard() { view()->endEditing(); }

void QLBindingScreen::buildPanel(double height, const std::string& info) {
  setBackScrollView();
  const double width = topBarView->frame().width;
  headerView = std::make_shared<hostkit::View>(hostkit::Rect{0, QLTopBarView::kHeaderHeight, width, height});
  headerView->setBackgroundColor({1, 1, 1, 1});
  headerView->setAutoresizingMask(hostkit::kFlexibleWidth);
  backScrollView->addSubview(headerView);
  infoLabel = ql::adjustLabel({kMargin, 10, width - 2 * kMargin, 0}, info, kMedium14);
  infoLabel->setTextColor(ql::colorWithHexString("999999"));
  headerView->addSubview(infoLabel);
  headerView->addSubview(std::make_shared<QLOnePointLine>(hostkit::Rect{0, height - 1, width, 1}));
  // The screen owns the controls that store this action, so a strong pointer in it would keep the
  // screen alive for good.
  std::weak_ptr<QLBindingScreen> weak = std::static_pointer_cast<QLBindingScreen>(shared_from_this());
  endEditWithTarget([weak] {
    if (auto screen = weak.lock()) screen->hiddenKeyBoard();
  });
}

std::shared_ptr<hostkit::TextField> QLBindingScreen::addField(double y, const std::string& caption,
                                                              const std::string& placeholder,
                                                              std::shared_ptr<hostkit::Label>& captionLabel) {
  const double width = headerView->frame().width;
  headerView->addSubview(std::make_shared<QLOnePointLine>(hostkit::Rect{kMargin, y, width - kMargin, 1}));
  captionLabel = std::make_shared<hostkit::Label>(hostkit::Rect{kMargin, y + 12, 40, 20});
  captionLabel->setText(caption);
  captionLabel->setFont(kMedium16);
  captionLabel->setTextColor(ql::colorWithHexString("333333"));
  headerView->addSubview(captionLabel);
  // The field stops 70 points short of the right edge to leave room for the switch: at a width of
  // 320 it runs from 60 to 250 and the switch from 259 to 310.
  auto field = std::make_shared<hostkit::TextField>(hostkit::Rect{kMargin + 50, y + 7, width - 130, 30});
  field->setPlaceholder(placeholder);
  field->setAutocapitalizes(false);
  field->setAutocorrects(false);
  field->setClearsWhileEditing(true);
  field->setFont(kMedium16);
  headerView->addSubview(field);
  return field;
}

void QLBindingScreen::addSwitch(double y) {
  const double width = headerView->frame().width;
  switchButton = std::make_shared<hostkit::Switch>(hostkit::Rect{width - 61, y + 6, 51, 31});
  switchButton->setOnTintColor({238 / 255.0, 238 / 255.0, 238 / 255.0, 1});
  // Keeps the switch at the right edge when the panel's width changes.
  switchButton->setAutoresizingMask(hostkit::kFlexibleLeftMargin);
  switchButton->setOn(false);
  switchButton->addTarget(std::static_pointer_cast<QLBindingScreen>(shared_from_this()),
                          &QLBindingScreen::switchAction, hostkit::ControlEvent::ValueChanged);
  headerView->addSubview(switchButton);
  // Applies the off state to the field at once, so passwordTextField has to be assigned before
  // addSwitch; otherwise its masking waits for the first toggle.
  switchAction();
}

void QLBindingScreen::addBindButton(double y, const std::string& title) {
  bindButton = ql::getOrangeBackButton({0, y, topBarView->frame().width, 40}, title);
  bindButton->setTitleFont(kMedium16);
  backScrollView->addSubview(bindButton);
}
