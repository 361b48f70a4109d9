/*
 * Composes the greeting for the stored user and fits a label around it. loadView creates the
 * fixed-width container and the label, and viewWillAppear refills them through setTips, so each
 * appearance picks up the current user. Text is cut by UTF-8 characters rather than bytes, so a
 * multibyte character is never split.
 */
#include "platform_sdk/Controller/QLWelcomeViewController.h"

#include <cmath>

#include "hostkit/device/Device.h"
#include "hostkit/ui/text/TextMeasure.h"
#include "platform_sdk/Model/Platform/QLPlatformSettings.h"
#include "platform_sdk/Model/User/QLUser.h"

namespace {

// Cuts a UTF-8 text to its first `count` characters.
std::string firstCharacters(const std::string& text, size_t count) {
  size_t at = 0;
  // Each pass takes a lead byte and then its continuation bytes (10xxxxxx), so a three-byte
  // Chinese character counts as one.
  for (size_t seen = 0; at < text.size() && seen < count; ++seen) {
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  }
  return text.substr(0, at);
}

size_t characterCount(const std::string& text) {
  size_t count = 0;
  for (unsigned char c : text) count += (c & 0xC0) != 0x80;
  return count;
}

}  // namespace

std::string QLWelcomeViewController::welcomeText() {
  const QLUser& user = QLUser::sharedPlatform();
  std::string name;
  if (user.username) {
    name = user.username->substr(0, user.username->find('@'));
    size_t limit = hostkit::Device::shared().isPad() ? 100 : (QLPlatformSettings::shared().isLandSpace ? 20 : 15);
    // The three dots count towards the limit: with 15, a name of 17 characters keeps 12 and ends
    // in "...". A name of exactly 15 is left whole.
    if (characterCount(name) > limit) name = firstCharacters(name, limit - 3) + "...";
  } else if (user.pid) {
    // The dots are added even to a short pid: "123" becomes "123...", and "1234567" becomes
    // "12345...".
    name = (characterCount(*user.pid) > 5 ? firstCharacters(*user.pid, 5) : *user.pid) + "...";
  }
  return name.empty() ? "欢迎回来" : name + " , 欢迎回来";
}

std::shared_ptr<hostkit::View> QLWelcomeViewController::loadView() {
  auto view = hostkit::ViewController::loadView();
  const hostkit::DeviceFacts& facts = hostkit::Device::shared().facts();
  const double width = hostkit::Device::shared().isPad() ? 640 : 300;
  // In landscape the reported screenHeight is used as the horizontal extent: with 375 x 667 and a
  // width of 300, x is (667 - 300) / 2 = 183.5.
  const double across = QLPlatformSettings::shared().isLandSpace ? facts.screenHeight : facts.screenWidth;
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
  // setTips dereferences the label and container that loadView makes, so the view is requested
  // first.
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
  const std::string text = welcomeText();
  tipsLabel->setText(text);
  const double w = textWidth(text);
  hostkit::Rect frame = tipsLabel->frame();
  // Leaves 10 points of padding on each side: a text of 100 in a container of 300 gives x = 90 and
  // width 120, still centred on 150.
  frame.x = (welcomeView->frame().width - w) / 2 - 10;
  frame.y = 10;
  frame.width = w + 20;
  tipsLabel->setFrame(frame);
}
