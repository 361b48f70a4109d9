/*
 * Shows short messages one after another on top of the app's window. post() hides the toasts
 * already up, lists the new one and calls its show(), which sizes it, fades it in and starts its
 * timer; the timer leads to fadeOut(), which takes the toast off the window and has finished()
 * drop it from the list. That list is what keeps a toast owned between these steps, since the
 * timer and completion callbacks hold weak pointers and do nothing once the toast is gone.
 */
#include "platform_sdk/View/QLAlertView/AlertCenter.h"

#include <algorithm>
#include <cmath>

#include "hostkit/app/Application.h"
#include "hostkit/app/RunLoop.h"
#include "hostkit/device/Device.h"
#include "hostkit/foundation/TestDriver.h"
#include "hostkit/ui/input/Animation.h"
#include "hostkit/ui/text/TextMeasure.h"
#include "hostkit/ui/views/Window.h"
#include "platform_sdk/Utils/QLExtensions.h"

namespace {

// The platform's default animation length.
constexpr double kDefaultAnimation = 0.2;

// Prefers the key window if it is plain, then the last plain one in the window list. With no plain
// window it settles for the first of the list, and gives null only when there are none.
hostkit::Window* hostWindow() {
  hostkit::Window* key = hostkit::Window::keyWindow();
  if (key && key->isPlain()) return key;
  const auto windows = hostkit::Window::windows();
  for (auto it = windows.rbegin(); it != windows.rend(); ++it)
    if ((*it)->isPlain()) return *it;
  return windows.empty() ? nullptr : windows.front();
}

// In radians; fadeOut() turns the toast by this angle as it shrinks.
double statusBarAngle() {
  switch (hostkit::Application::shared().statusBarOrientation()) {
    case hostkit::InterfaceOrientation::LandscapeLeft: return -M_PI / 2;
    case hostkit::InterfaceOrientation::LandscapeRight: return M_PI / 2;
    case hostkit::InterfaceOrientation::PortraitUpsideDown: return M_PI;
    default: return 0;
  }
}

}  // namespace

AlertView::AlertView(const std::string& text, const std::optional<ToastImage>& image)
    : hostkit::View(hostkit::Rect{0, 0, 100, 100}), messageRect_{10, 10, 80, 80}, text_(text), image_(image) {
  // Clear, because drawContent() paints the rounded box itself and a view background would show
  // behind its corners.
  setBackgroundColor({0, 0, 0, 0});
}

void AlertView::setMessageText(const std::string& text) {
  text_ = text;
  adjust();
}

void AlertView::setImage(const std::optional<ToastImage>& image) {
  image_ = image;
  adjust();
}

void AlertView::adjust() {
  const hostkit::Size size = hostkit::TextMeasure::measure(text_, hostkit::Font::boldSystem(14),
                                                           hostkit::Size{160, 200}, hostkit::LineBreak::ByWord);
  // Room for the image and a 7-point gap. With an image 30 high and text 20 high, extra is 37, the
  // frame is 20 + 30 + 37 = 87 high and the text starts at 52, just below the image, which is
  // drawn from 15 to 45.
  const double extra = image_ ? image_->size.height + 7 : 0;
  hostkit::Rect frame = this->frame();
  frame.width = size.width + 40;
  frame.height = size.height + 30 + extra;
  setFrame(frame);
  messageRect_ = hostkit::Rect{20, extra + 15, size.width, size.height + 5};
  setNeedsDisplay();
}

void AlertView::show() {
  setAlpha(0);
  setTransform(hostkit::Transform::identity());
  // shared_from_this() needs a toast already owned by a shared_ptr, as post() provides. With no
  // window at all the toast is not placed, yet its timing still runs.
  if (hostkit::Window* window = hostWindow()) window->addSubview(shared_from_this());
  setMessageText(text_);
  setImage(image_);
  const hostkit::Rect& area = AlertCenter::defaultCenter().alertFrame();
  // Comes after the two setters, because adjust() changes the size but keeps the origin and would
  // move the centre. An area of 320 by 480 at the origin gives (160, 220).
  setCenter(hostkit::Point{area.x + area.width / 2, area.y + area.height / 2 - 20});
  ql::roundOffFrame(*this);
  std::weak_ptr<AlertView> weak = std::static_pointer_cast<AlertView>(shared_from_this());
  hostkit::Animation::animate(
      0.15,
      [this] {
        setAlpha(1);
        ql::roundOffFrame(*this);
      },
      [weak] {
        auto toast = weak.lock();
        if (!toast) return;
        // The time counts from the end of the fade-in, and a toast hidden by a later one still
        // runs its own timer to the end.
        hostkit::RunLoop::main().schedule(toast->duartion, [weak] {
          if (auto shown = weak.lock()) shown->fadeOut();
        });
      });
}

void AlertView::fadeOut() {
  std::weak_ptr<AlertView> weak = std::static_pointer_cast<AlertView>(shared_from_this());
  const hostkit::Transform turned =
      hostkit::Transform::rotation(statusBarAngle()).concat(hostkit::Transform::scale(0.5, 0.5));
  hostkit::Animation::animate(
      kDefaultAnimation,
      [this, turned] {
        setAlpha(0);
        setTransform(turned);
      },
      [weak] {
        auto toast = weak.lock();
        if (!toast) return;
        toast->removeFromSuperview();
        // Drops the centre's reference; the local pointer keeps the toast alive until this
        // callback returns.
        AlertCenter::defaultCenter().finished(toast.get());
      });
}

AlertCenter& AlertCenter::defaultCenter() {
  static AlertCenter center;
  return center;
}

// The lists are still empty here, so the call only takes the frame.
AlertCenter::AlertCenter() { resetForTests(); }

void AlertCenter::resetForTests() {
  for (auto& toast : alertViews_) toast->removeFromSuperview();
  alertViews_.clear();
  posted_.clear();
  if (hostkit::Window* key = hostkit::Window::keyWindow()) {
    alertFrame_ = key->bounds();
  } else {
    const hostkit::DeviceFacts& facts = hostkit::Device::shared().facts();
    alertFrame_ = hostkit::Rect{0, 0, facts.screenWidth, facts.screenHeight};
  }
}

void AlertCenter::postAlertWithMessage(const std::string& text) { postAlertWithMessage(text, std::nullopt); }

void AlertCenter::postAlertWithMessage(const std::string& text, const std::optional<ToastImage>& image) {
  post(std::make_shared<AlertView>(text, image));
}

void AlertCenter::postAlertWithMessage(const std::string& text, float duration) {
  auto toast = std::make_shared<AlertView>(text, std::nullopt);
  // Set before post(), since the fade-in started there ends by reading it.
  toast->duartion = duration;
  post(toast);
}

void AlertCenter::post(std::shared_ptr<AlertView> toast) {
  // Runs before the new toast joins the list, which would otherwise be hidden as well.
  for (auto& shown : alertViews_) shown->setHidden(true);
  if (hostkit::testDriverAttached()) posted_.push_back(toast->text());
  alertViews_.push_back(toast);
  toast->show();
}

void AlertCenter::finished(const AlertView* toast) {
  alertViews_.erase(std::remove_if(alertViews_.begin(), alertViews_.end(),
                                   [toast](const auto& entry) { return entry.get() == toast; }),
                    alertViews_.end());
}
