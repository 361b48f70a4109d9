#include "platform_sdk/Controller/QLWelcomeViewController.h"

#include <cmath>

#include "hostkit/device/Device.h"
#include "hostkit/ui/TextMeasure.h"
#include "platform_sdk/quorlaPlatform.h"

std::shared_ptr<hostkit::View> QLWelcomeViewController::loadView() {
  auto view = hostkit::ViewController::loadView();
  const hostkit::DeviceFacts& facts = hostkit::Device::shared().facts();
  const double width = hostkit::Device::shared().isPad() ? 640 : 300;
  const double across = quorlaPlatform::sharedPlatform()->isLandSpace ? facts.screenHeight : facts.screenWidth;
  welcomeView = std::make_shared<hostkit::View>(hostkit::Rect{(across - width) / 2, 0, width, 54});
  welcomeView->setBackgroundColor({0, 0, 0, 0});
  tipsLabel = std::make_shared<hostkit::Label>(welcomeView->bounds());
  tipsLabel->setAlignment(hostkit::TextAlignment::Center);
  tipsLabel->setTextColor({1, 1, 1, 1});
  tipsLabel->setBackgroundColor({0, 0, 0, 0.9});
  tipsLabel->setCornerRadius(5);
  tipsLabel->setClipsToBounds(true);
  welcomeView->addSubview(tipsLabel);
  view->addSubview(welcomeView);
  return view;
}

void QLWelcomeViewController::viewWillAppear(bool) {
  view();
  setTips();
}

double QLWelcomeViewController::textWidth(const std::string& text) {
  // Measured as the label draws it, so the text fits its box.
  constexpr double kUnbounded = 1 << 20;
  return hostkit::TextMeasure::measure(text, hostkit::Font::system(kFontSize), hostkit::Size{kUnbounded, kUnbounded})
      .width;
}

void QLWelcomeViewController::setTips() {
  const std::string text = quorlaPlatform::sharedPlatform()->welcomeText();
  tipsLabel->setText(text);
  const double w = textWidth(text);
  hostkit::Rect frame = tipsLabel->frame();
  frame.x = (welcomeView->frame().width - w) / 2 - 10;
  frame.y = 10;
  frame.width = w + 20;
  tipsLabel->setFrame(frame);
}
