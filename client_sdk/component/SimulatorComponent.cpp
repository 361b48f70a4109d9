/*
 * Plays a login channel on the device itself. A login or logout posts an answer to the
 * notification centre, and the observers added by init turn that answer into a verify call or a
 * reported code, so init must run before answers can be heard. changeAccount decides how login
 * gets an account: false uses the device ID at once, true opens a panel whose button posts the
 * typed name. logout sets the flag and switchUser clears it. Panels and banner are replaced, not
 * stacked, when shown again.
 */
#include "client_sdk/component/SimulatorComponent.h"

#include <cmath>

#include "client_sdk/BasicSDK/BasicSDK.h"
#include "client_sdk/BasicSDK/CRVDevice.h"
#include "client_sdk/model/CRVUser.h"
#include "client_sdk/public/Corvetta.h"
#include "client_sdk/utils/CRVPlist.h"
#include "hostkit/app/RunLoop.h"
#include "hostkit/foundation/SystemLog.h"
#include "hostkit/ui/input/KeyframeAnimation.h"
#include "hostkit/ui/views/RootWindow.h"
#include "hostkit/ui/views/ViewController.h"

namespace {

using hostkit::Rect;

bool truthy(const std::string& text) { return text == "1" || text == "true"; }

// Falls back to the window itself when it has no root controller, and gives null without a window.
// The pointer is borrowed, not owned.
hostkit::View* rootControllerView() {
  hostkit::Window* window = hostkit::applicationRootWindow();
  if (!window) return nullptr;
  return window->rootViewController() ? window->rootViewController()->view().get() : window;
}

std::shared_ptr<hostkit::Label> label(const Rect& frame, const std::string& text) {
  auto view = std::make_shared<hostkit::Label>(frame);
  view->setText(text);
  return view;
}

}  // namespace

SimulatorComponent::SimulatorComponent() {
  name = "Simulator";
  version = "1.0.0";
  supportedMethods = {"logout", "switchUser", "openUserCenter"};
}

// The observers capture this, so they must be gone before the object is.
SimulatorComponent::~SimulatorComponent() { stopObserving(); }

// A zero token means nothing is registered, so a repeated call does nothing more.
void SimulatorComponent::stopObserving() {
  auto& center = hostkit::NotificationCenter::defaultCenter();
  if (loginToken_) center.removeObserver(loginToken_);
  if (logoutToken_) center.removeObserver(logoutToken_);
  loginToken_ = logoutToken_ = 0;
}

void SimulatorComponent::postChannelAnswer(const char* name, bool result, const std::optional<CRVDict>& data) {
  hostkit::UserInfo info{{"result", result ? "1" : "0"}};
  // The dictionary travels as JSON text, which SimulatorLoginResult parses back.
  if (data) info.set("data", crvJsonText(*data));
  hostkit::NotificationCenter::defaultCenter().post(name, "", info);
}

void SimulatorComponent::init(const CRVDict&) {
  CRVPlistData = crvReadConfigurationFile();
  hostkit::systemLog("urlData%s", urlData(CRVPlistData).c_str());
  stopObserving();  // a second init must not answer twice
  auto& center = hostkit::NotificationCenter::defaultCenter();
  loginToken_ =
      center.addObserver(kLoginNotification, [this](const hostkit::Notification& n) { SimulatorLoginResult(n); });
  logoutToken_ =
      center.addObserver(kLogoutNotification, [this](const hostkit::Notification& n) { SimulatorLogoutResult(n); });
  // Reported after the observers are in place, so a login started in response gets its answer.
  initSuccess();
}

void SimulatorComponent::didFinishLaunchingWithOptions(const CRVDict&) { hostkit::systemLog("test"); }

void SimulatorComponent::login(const CRVDict&) {
  // Set by logout, so the next login asks for a name; it stays set after that login until
  // switchUser clears it.
  if (changeAccount) {
    loadLoginView();
    return;
  }
  postChannelAnswer(kLoginNotification, true, CRVDict{{"AccountId", BasicSDK::sharedInstance().getDeviceID()}});
}

void SimulatorComponent::SimulatorLoginResult(const hostkit::Notification& notification) {
  if (!truthy(notification.userInfo.get("result"))) {
    report(3);
    return;
  }
  CRVDict data = CRVDict::parse(notification.userInfo.get("data"), nullptr, false);
  // Unreadable or non-object text becomes an empty object: accountName then keeps its value and
  // verify still runs.
  if (!data.is_object()) data = CRVDict::object();
  if (crvMember(data, "AccountId")) CRVUser::currentUser().accountName = crvText(data, "AccountId");
  showSuccessStatusWithText("欢迎回来!", 0);
  Corvetta::sharedInstance().loginVerfyUrl = crvText(CRVPlistData, "URL_LOGIN_VERIFY");
  hostkit::systemLog("loginVerfyUrl == %s", Corvetta::sharedInstance().loginVerfyUrl.c_str());
  verify(data);
}

void SimulatorComponent::logout(const CRVDict&) {
  CRVUser::currentUser().reset();
  // Set before the answer is posted, so a login made in response to it already opens the panel.
  changeAccount = true;
  postChannelAnswer(kLogoutNotification, true);
}

void SimulatorComponent::SimulatorLogoutResult(const hostkit::Notification& notification) {
  if (truthy(notification.userInfo.get("result")))
    report(5, CRVDict{{"version", Corvetta::kSdkVersion}});
  else
    report(6);
}

void SimulatorComponent::switchUser(const CRVDict&) {
  CRVUser::currentUser().isSwitch = true;
  // Cleared so that the login below takes the device ID instead of opening the panel.
  changeAccount = false;
  login(CRVDict::object());
}

void SimulatorComponent::loadLoginView() {
  hostkit::Window* window = hostkit::applicationRootWindow();
  if (!window) return;
  const Rect screen = CRVDevice::screenBounds();
  const double W = screen.width, H = screen.height;
  // On a 375 by 667 screen the panel is 295 by 267 at (40, 200), centred. The field then spans 70
  // to 285, ten short of the right edge, and the button spans 217 to 247, twenty above the bottom.
  const double w = W - 80, h = H - 400;
  if (loginPanel_) loginPanel_->removeFromSuperview();
  loginPanel_ = std::make_shared<hostkit::View>(Rect{(W - w) / 2, (H - h) / 2, w, h});
  loginPanel_->setBackgroundColor(hostkit::Color{1, 1, 1, 1});
  loginPanel_->setCornerRadius(15);
  auto title = label(Rect{0, 10, w, 40}, "Simulator");
  title->setAlignment(hostkit::TextAlignment::Center);
  loginPanel_->addSubview(title);
  loginPanel_->addSubview(label(Rect{10, 55, 60, 40}, "用户名:"));
  account_ = std::make_shared<hostkit::TextField>(Rect{70, 60, W - 160, 30});
  account_->setTag(kAccountFieldTag);
  account_->setBorderStyle(hostkit::TextBorderStyle::RoundedRect);
  loginPanel_->addSubview(account_);
  auto button = std::make_shared<hostkit::Button>(Rect{0, H - 450, w, 30});
  button->setTitle("登       录");
  button->setBackgroundColor(hostkit::Color{1, 0.5, 0, 1});
  button->addTarget([this](hostkit::Button&) { closeLoginView(); });
  loginPanel_->addSubview(button);
  loginPanel_->addGestureRecognizer(
      hostkit::GestureRecognizer::tap([this](hostkit::GestureRecognizer&) { clickloginView(); }));
  window->addSubview(loginPanel_);
}

void SimulatorComponent::clickloginView() {
  if (loginPanel_) loginPanel_->endEditing();
}

void SimulatorComponent::closeLoginView() {
  if (!loginPanel_) return;
  auto panel = std::move(loginPanel_);  // kept while its button runs this
  panel->removeFromSuperview();
  const std::string text = account_ ? account_->text() : "";
  // An empty name only closes the panel: no answer is posted, so no login result follows.
  if (!text.empty()) postChannelAnswer(kLoginNotification, true, CRVDict{{"AccountId", text}});
}

void SimulatorComponent::openUserCenter(const CRVDict&) {
  hostkit::View* root = rootControllerView();
  if (!root) return;
  const Rect screen = CRVDevice::screenBounds();
  const double W = std::trunc(screen.width), H = std::trunc(screen.height);
  // With 375 by 667, w is 300 and h is 266.8; the buttons then cover 60 to 140 and 160 to 240, ten
  // either side of the middle at 150, with their tops at 211.8.
  const double w = 0.8 * W, h = 0.4 * H;
  if (userCenter_) userCenter_->removeFromSuperview();
  userCenter_ = std::make_shared<hostkit::View>(Rect{0.1 * W, 0.1 * H, w, h});
  userCenter_->setBackgroundColor(hostkit::Color{0.9, 0.9, 0.9, 1});
  userCenter_->addSubview(label(Rect{10, 20, 180, 30}, "我是用户中心"));
  auto button = [&](const char* text, double x, void (SimulatorComponent::*action)()) {
    auto b = std::make_shared<hostkit::Button>(Rect{x, h - 55, 80, 30});
    b->setTitle(text);
    // action is copied because the handler outlives this call; a reference to it would dangle.
    b->addTarget([this, action](hostkit::Button&) { (this->*action)(); });
    userCenter_->addSubview(b);
    return b;
  };
  button("logout", w / 2 - 90, &SimulatorComponent::onLogout)->setBackgroundColor(hostkit::Color{1, 1, 1, 1});
  button("switch", w / 2 + 10, &SimulatorComponent::onSwitch);
  root->addSubview(userCenter_);
}

void SimulatorComponent::onLogout() {
  if (auto panel = std::move(userCenter_)) panel->removeFromSuperview();
  logout(CRVDict::object());
}

void SimulatorComponent::onSwitch() {
  if (auto panel = std::move(userCenter_)) panel->removeFromSuperview();
  // Unlike switchUser, this leaves changeAccount alone, so a switch after a logout opens the login
  // panel.
  CRVUser::currentUser().isSwitch = true;
  login(CRVDict::object());
}

void SimulatorComponent::showSuccessStatusWithText(const std::string& text, int hideAfter) {
  hostkit::Window* window = hostkit::applicationRootWindow();
  if (!window) return;
  const double W = CRVDevice::screenBounds().width;
  if (banner_) banner_->removeFromSuperview();
  auto banner = std::make_shared<hostkit::View>(Rect{(W - 160) / 2, -10, 160, 30});
  banner->setBackgroundColor(hostkit::Color{0, 0, 0, 1});
  auto line = label(Rect{0, 0, 140, 30}, text);
  line->setTextColor(hostkit::Color{1, 1, 1, 1});
  line->setAlignment(hostkit::TextAlignment::Center);
  banner->addSubview(line);
  banner_ = banner;
  // The completion holds only a weak pointer, so it does not keep a replaced banner alive, and it
  // hides its own banner, not a newer one. A hidden banner stays in the window until the next call
  // removes it.
  std::weak_ptr<hostkit::View> weak = banner;
  hostkit::KeyframeAnimation::animate(
      1.0, hideAfter,
      [&] {
        hostkit::KeyframeAnimation::addKeyframe(0, 1, [&] { banner->setFrame(Rect{(W - 160) / 2, 40 - 15, 160, 30}); });
        window->addSubview(banner);
      },
      [weak] {
        if (auto done = weak.lock()) done->setHidden(true);
      });
}
