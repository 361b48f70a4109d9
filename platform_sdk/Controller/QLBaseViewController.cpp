/*
 * Gives the SDK's screens their panel, orientation rules, password check, background taps, and
 * request and notification bookkeeping. Loading builds the panel and arms a flag; the next
 * appearance fits the layout, then lets the screen build its content once. Requests go into
 * requestArray when sent and are cancelled together on disappearing or destruction, while
 * observers stay in their own list until removed by name or by the destructor. The orientation
 * helpers at the top serve both the screens and the navigation stack, so the two answer by the
 * same rules.
 */
#include "platform_sdk/Controller/QLBaseViewController.h"

#include <algorithm>

#include "hostkit/device/Device.h"
#include "hostkit/ui/input/Keyboard.h"
#include "platform_sdk/Model/Platform/QLPlatformSettings.h"
#include "platform_sdk/Utils/QLBase.h"
#include "platform_sdk/Utils/QLExtensions.h"
#include "platform_sdk/Utils/QLRegex.h"
#include "platform_sdk/Utils/QLUtility.h"

namespace {

constexpr const char* kTextDidChange = "UITextFieldTextDidChangeNotification";

bool isLandscape(hostkit::InterfaceOrientation orientation) {
  return orientation == hostkit::InterfaceOrientation::LandscapeLeft ||
         orientation == hostkit::InterfaceOrientation::LandscapeRight;
}

// While this holds, the status bar's orientation decides the layout and the facade's landscape
// flag is ignored.
bool tabletRotates() { return QLUtility::isiPadDevice() && QLPlatformSettings::shared().ipadRotate; }

// Width is the shorter side and height the longer, however the device is held, so panelFrame can
// work from the layout alone.
hostkit::Size screenSides() {
  const hostkit::DeviceFacts& facts = hostkit::Device::shared().facts();
  return {std::min(facts.screenWidth, facts.screenHeight), std::max(facts.screenWidth, facts.screenHeight)};
}

hostkit::Rect screenBounds() {
  const hostkit::DeviceFacts& facts = hostkit::Device::shared().facts();
  return {0, 0, facts.screenWidth, facts.screenHeight};
}

// Counts from UTF-8 without decoding: continuation bytes (10xxxxxx) are skipped, and a lead byte
// from 0xF0 up starts a four-byte character, which takes two UTF-16 units. "密码12" is 8 bytes but 4
// units; an emoji such as "😀" counts 2.
size_t utf16Length(const std::string& text) {
  size_t units = 0;
  for (unsigned char c : text) {
    if ((c & 0xC0) == 0x80) continue;
    units += c >= 0xF0 ? 2 : 1;
  }
  return units;
}

unsigned orientationMask(bool landscape) {
  if (tabletRotates()) return hostkit::ViewController::kAllMask;
  return landscape ? hostkit::ViewController::kLandscapeMask
                   : hostkit::ViewController::kPortraitMask;
}

bool autorotates(bool landscape, hostkit::InterfaceOrientation orientation) {
  if (tabletRotates()) return true;
  if (landscape) return isLandscape(orientation);
  return orientation == hostkit::InterfaceOrientation::Portrait ||
         orientation == hostkit::InterfaceOrientation::PortraitUpsideDown;
}

}  // namespace

QLBaseViewController::~QLBaseViewController() {
  cancelRequests();
  for (auto& entry : observers_) hostkit::NotificationCenter::defaultCenter().removeObserver(entry.second);
}

// A 768 x 1024 tablet gives {192, 0, 640, 768} in landscape; upright, m is 32 and serves as the
// margin on all four sides, giving {32, 32, 704, 960}. A 320 x 568 phone gives {91, 0, 386, 320}
// in landscape and {0, 10, 320, 548} upright.
hostkit::Rect QLBaseViewController::panelFrame(bool landscape) {
  const hostkit::Size sides = screenSides();
  const double shortSide = sides.width, longSide = sides.height;
  if (QLUtility::isiPadDevice()) {
    if (landscape) return {(longSide - 640) / 2, 0, 640, shortSide};
    const double m = (longSide - 960) / 2;
    return {m, m, shortSide - 2 * m, longSide - 2 * m};
  }
  if (landscape) return {longSide / 2 - 193, 0, 386, shortSide};
  return {shortSide / 2 - 160, 10, 320, longSide - 20};
}

bool QLBaseViewController::isLandspace() {
  if (tabletRotates()) return isLandscape(hostkit::Application::shared().statusBarOrientation());
  return QLPlatformSettings::shared().isLandSpace;
}

void QLBaseViewController::clickBack() { navigationController()->popViewController(true); }

double QLBaseViewController::keyboardCover() {
  if (!hostkit::Keyboard::shared().isOnScreen()) return 0;
  return isLandspace() ? 162 : 216;
}

bool QLBaseViewController::isLandspacePhone() { return !QLUtility::isiPadDevice() && isLandspace(); }

// The frame is in the panel's own coordinates and centred in its height: a 320 x 548 panel gives
// {20, 144, 280, 260}. It needs the top bar to exist.
hostkit::Rect QLBaseViewController::selectionSheetFrame() const {
  const hostkit::Rect panel = topBarView->bounds();
  if (QLUtility::isiPadDevice()) return {20, panel.height / 2 - 260, panel.width - 40, 520};
  return {20, (panel.height - 260) / 2, panel.width - 40, 260};
}

std::shared_ptr<hostkit::View> QLBaseViewController::loadView() {
  auto view = std::make_shared<hostkit::View>(screenBounds());
  view->setAutoresizingMask(hostkit::kFlexibleWidth | hostkit::kFlexibleHeight);
  return view;
}

void QLBaseViewController::viewDidLoad() {
  requestArray.clear();
  view()->setBackgroundColor({0, 0, 0, 0.3});
  setTopBar();
  isFirstLoad = true;
}

void QLBaseViewController::setTopBar() {
  screenSize = screenSides();
  topBarView = std::make_shared<QLTopBarView>(panelFrame(isLandspace()));
  topBarView->setBackgroundColor(ql::rgb(247, 247, 247));
  view()->addSubview(topBarView);
  // A scroll view that already exists is refitted and hung in the new bar, at the back so that it
  // doesn't cover the bar's own controls.
  if (backScrollView) {
    backScrollView->setFrame(topBarView->bounds());
    backScrollView->setAutoresizingMask(hostkit::kFlexibleWidth | hostkit::kFlexibleHeight);
    topBarView->addSubview(backScrollView);
    topBarView->sendSubviewToBack(backScrollView.get());
  }
}

void QLBaseViewController::viewWillAppear(bool animated) {
  hostkit::ViewController::viewWillAppear(animated);
  if (backTitle && topBarView) topBarView->setLeftButtonTitle(*backTitle);
  // The orientation may have changed while another screen was on top, so a rotating tablet runs
  // the rotation handler by hand to refit the panel; that handler calls resetViews itself.
  if (tabletRotates()) {
    willRotateToInterfaceOrientation(hostkit::Application::shared().statusBarOrientation(), 0.3);
  } else {
    resetViews();
  }
  // resetViews has already run by this point, so on the first appearance an override of it must
  // cope with views that viewWillFirstAppear has yet to build.
  if (!isFirstLoad) return;
  isFirstLoad = false;
  viewWillFirstAppear();
}

void QLBaseViewController::viewWillDisappear(bool animated) {
  hostkit::ViewController::viewWillDisappear(animated);
  cancelRequests();
}

void QLBaseViewController::cancelRequests() {
  // The list is emptied before the first cancel, so a call that reaches requestArray meanwhile
  // can't disturb the loop.
  auto pending = std::move(requestArray);
  requestArray.clear();
  for (auto& request : pending) QLBase::sharedInstance().clearDelegatesAndCancelWithObject(request);
}

unsigned QLBaseViewController::supportedInterfaceOrientations() { return orientationMask(isLandspace()); }

bool QLBaseViewController::shouldAutorotateToInterfaceOrientation(hostkit::InterfaceOrientation orientation) {
  return autorotates(isLandspace(), orientation);
}

void QLBaseViewController::willRotateToInterfaceOrientation(hostkit::InterfaceOrientation orientation, double) {
  // Uses the orientation being turned to, not isLandspace, whose status bar value may still be the
  // old one.
  if (topBarView) topBarView->setFrame(panelFrame(isLandscape(orientation)));
  resetViews();
}

bool QLBaseViewController::checkPassWordString(const std::optional<std::string>& password) {
  const char* problem = nullptr;
  // The order decides which message appears: "abc d" has 5 units, so it is reported as too short
  // and its space goes unmentioned.
  if (!password || password->empty()) {
    problem = "请输入密码";
  } else if (utf16Length(*password) < 6) {
    problem = "密码不能少于6位";
  } else if (hasSpaceChar(*password)) {
    problem = "密码不能含有空格";
  }
  if (problem) QLUtility::showAlertWithTitle(std::string(problem), std::nullopt);
  return !problem;
}

// The .* on both sides lets the pattern span the whole text, (?s) lets the dot cross line breaks,
// and \s takes tabs and line breaks as well as blanks.
bool QLBaseViewController::hasSpaceChar(const std::string& text) { return wholeMatch("(?s).*\\s.*", text); }

void QLBaseViewController::endEditWithTarget(std::function<void()> action) {
  // The inner lambda copies the action, because the controls keep it long after this call has
  // returned.
  auto wire = [&action](hostkit::Control& control) {
    control.addAction(hostkit::ControlEvent::TouchUpInside, [action](hostkit::Control&) {
      if (action) action();
    });
  };
  if (!backViewTouchControl) {
    backViewTouchControl = std::make_shared<hostkit::Control>(view()->bounds());
    backViewTouchControl->setAutoresizingMask(hostkit::kFlexibleWidth | hostkit::kFlexibleHeight);
    view()->addSubview(backViewTouchControl);
    view()->sendSubviewToBack(backViewTouchControl.get());
  }
  wire(*backViewTouchControl);
  // Without a scroll view only the control behind the panel is wired, so call setBackScrollView
  // first if taps inside the panel should count too.
  if (!backScrollView) return;
  if (!backScrollViewTouch) {
    const hostkit::Rect area = backScrollView->frame();
    backScrollViewTouch = std::make_shared<hostkit::Control>(hostkit::Rect{0, 0, area.width, area.height});
    backScrollView->addSubview(backScrollViewTouch);
    backScrollView->sendSubviewToBack(backScrollViewTouch.get());
  }
  wire(*backScrollViewTouch);
}

void QLBaseViewController::setBackScrollView() {
  if (!topBarView) return;
  backScrollView = std::make_shared<hostkit::ScrollView>(topBarView->bounds());
  backScrollView->setBackgroundColor(ql::rgb(246, 246, 246));
  backScrollView->setAutoresizingMask(hostkit::kFlexibleWidth | hostkit::kFlexibleHeight);
  topBarView->addSubview(backScrollView);
  topBarView->sendSubviewToBack(backScrollView.get());
}

std::optional<std::string> QLBaseViewController::getImage(const std::string& name) {
  const hostkit::Device& device = hostkit::Device::shared();
  // Only an exact factor of two counts: 640 pixels over 320 points turns "back" into "back2x.png",
  // while a triple-density screen gets "back.png".
  const bool doubled = device.pixelWidth() == 2 * device.facts().screenWidth;
  return QLUtility::imageInBundleWithName(name + (doubled ? "2x" : "") + ".png");
}

// The right inset takes what the text leaves over, so the title's area is just as wide as the text
// and starts at leftWidth. With a 200-point button, 60 points of text and leftWidth 15 it is 125.
// Without a title the button's current one is measured.
void QLBaseViewController::setButtonLeft(hostkit::Button& button, const std::optional<std::string>& title,
                                         double leftWidth) {
  if (title) button.setTitle(*title);
  const double text =
      hostkit::TextMeasure::measure(button.title(), button.titleFont(), hostkit::Size{1e6, 1e6}).width;
  button.setTitleEdgeInsets({0, leftWidth, 0, button.frame().width - leftWidth - text});
}

// Mirrors setButtonLeft: the left inset takes the remainder, so the text ends rightWidth short of
// the right edge.
void QLBaseViewController::setButtonRight(hostkit::Button& button, const std::optional<std::string>& title,
                                          double rightWidth) {
  if (title) button.setTitle(*title);
  const double text =
      hostkit::TextMeasure::measure(button.title(), button.titleFont(), hostkit::Size{1e6, 1e6}).width;
  button.setTitleEdgeInsets({0, button.frame().width - rightWidth - text, 0, rightWidth});
}

void QLBaseViewController::viewDidUnload() {
  topBarView.reset();
  backScrollView.reset();
  backViewTouchControl.reset();
}

std::shared_ptr<QLHttpRequest> QLBaseViewController::sendTracked(const std::string& url, const QLDict& body,
                                                                 QLHttpRequest::Finish finish) {
  auto request = QLBase::sharedInstance().sendRequestWithURL(url, body, QLPlatformSettings::shared().createHTTPHeader(),
                                                             std::move(finish));
  // A null request is returned to the caller but not tracked, so cancelRequests can rely on its
  // entries.
  if (request) requestArray.push_back(request);
  return request;
}

// Finds the entry by address, since a finish call receives a reference and not the shared pointer.
// If the list was the last owner the request is destroyed here, so don't use the reference
// afterwards.
void QLBaseViewController::forgetRequest(const QLHttpRequest& request) {
  requestArray.erase(std::remove_if(requestArray.begin(), requestArray.end(),
                                    [&request](const auto& held) { return held.get() == &request; }),
                     requestArray.end());
}

void QLBaseViewController::observe(const std::string& name,
                                   std::function<void(const hostkit::Notification&)> observer) {
  observers_.emplace_back(name, hostkit::NotificationCenter::defaultCenter().addObserver(name, std::move(observer)));
}

// Removes every observer this screen holds under the name. erase already yields the next entry,
// which is why only the non-matching branch advances.
void QLBaseViewController::stopObserving(const std::string& name) {
  for (auto it = observers_.begin(); it != observers_.end();) {
    if (it->first != name) {
      ++it;
      continue;
    }
    hostkit::NotificationCenter::defaultCenter().removeObserver(it->second);
    it = observers_.erase(it);
  }
}

void QLBaseViewController::observeTextChanges(std::function<void()> changed) {
  // Dropping the old observer first makes a repeated call replace the callback; otherwise one edit
  // would run both.
  stopObservingTextChanges();
  observe(kTextDidChange, [changed = std::move(changed)](const hostkit::Notification&) { changed(); });
}

void QLBaseViewController::stopObservingTextChanges() { stopObserving(kTextDidChange); }

QLBaseNavigationViewController::QLBaseNavigationViewController(std::shared_ptr<hostkit::ViewController> root)
    : hostkit::NavigationController(std::move(root)) {
  setNavigationBarHidden(true);
}

unsigned QLBaseNavigationViewController::supportedInterfaceOrientations() {
  // The flag matters only where tabletRotates is false; a rotating tablet gets the full mask
  // before it is looked at.
  return orientationMask(QLPlatformSettings::shared().isLandSpace);
}

bool QLBaseNavigationViewController::shouldAutorotateToInterfaceOrientation(
    hostkit::InterfaceOrientation orientation) {
  return autorotates(QLPlatformSettings::shared().isLandSpace, orientation);
}
