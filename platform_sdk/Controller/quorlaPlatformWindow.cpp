// The SDK window: one navigation stack above the game, slid in and out.
#include "hostkit/device/Device.h"
#include "hostkit/ui/View.h"
#include "platform_sdk/Controller/QLScreens.h"
#include "platform_sdk/Model/SQLService/SQLService.h"
#include "platform_sdk/Model/User/QLUser.h"
#include "platform_sdk/Model/UserCenterModel/QLUserCenterManager.h"
#include "platform_sdk/quorlaPlatform.h"

namespace {

hostkit::Rect screenBounds() {
  const hostkit::DeviceFacts& facts = hostkit::Device::shared().facts();
  return {0, 0, facts.screenWidth, facts.screenHeight};
}

}  // namespace

void quorlaPlatform::pushToController(std::shared_ptr<hostkit::ViewController> screen) {
  if (!loginWindow) {
    loginWindow = std::make_shared<hostkit::Window>(screenBounds());
    // One level below the banner's window, so the greeting is drawn over this one.
    loginWindow->setWindowLevel(kStatusBarWindowLevel + 6);
    loginWindow->setBackgroundColor({0, 0, 0, 0});
  }
  loginWindow->setFrame(screenBounds());
  loginWindow->setHidden(false);
  // Each call starts a new stack in the same window, so the screens shown before are replaced and
  // there is no way back to them.
  loginWindow->setRootViewController(std::make_shared<QLBaseNavigationViewController>(screen));
  exChangeOut(*loginWindow, true);
  // The stack's first screen appears with the window, as a pushed one does.
  screen->viewWillAppear(true);
  screen->viewDidAppear(true);
}

void quorlaPlatform::exChangeOut(hostkit::Window& window, bool isShow) {
  // Shared with the completion below. If the window is shown again while the closing slide still
  // runs, the completion finds true here and leaves it visible.
  currentIsShow = isShow;
  hostkit::Transition push{"push", isShow ? "fromRight" : "fromLeft", 0.25, "easeInEaseOut"};
  if (isShow) {
    window.setFrame(screenBounds());
    window.setHidden(false);
  } else {
    hostkit::Rect frame = window.frame();
    // Closing moves the window one screen width to the right. It can be hidden only when the
    // transition ends, or the slide would not be seen.
    frame.x = screenBounds().width;
    window.setFrame(frame);
  }
  std::weak_ptr<hostkit::View> weak = window.weak_from_this();
  window.addTransition("transition", push, [this, weak] {
    auto shown = weak.lock();
    if (shown && !currentIsShow) shown->setHidden(true);
  });
  window.makeKeyAndVisible();
}

void quorlaPlatform::closePlatform() {
  if (loginWindow) loginWindow->setRootViewController(nullptr);
  // A silent login opens no window, yet its banner still waits for this close.
  if (willPushWelcomeView) {
    // Lowered before the banner is pushed, so one login gives one greeting even if the platform is
    // closed again.
    willPushWelcomeView = false;
    pushWelcomeView();
  }
  if (loginWindow) exChangeOut(*loginWindow, false);
}

void quorlaPlatform::pushLoginView(const std::optional<std::string>& tips) {
  onlyOnePlay = true;
  auto screen = std::make_shared<QLLoginViewController>();
  // Set before the push, because pushToController() already runs the screen's appearance methods.
  screen->tipsMessage = tips;
  pushToController(screen);
}

std::optional<std::string> quorlaPlatform::legacyPidWithoutEmail() const {
  auto email = SQLService::sharedInstance().searchList("email");
  // A stored email that is not empty rules the pid out. With no email row, or an empty one, the
  // stored pid is returned as it is; no pid row gives nullopt.
  if (email && !email->second.empty()) return std::nullopt;
  auto pid = SQLService::sharedInstance().searchList("pid");
  if (!pid) return std::nullopt;
  return pid->second;
}

void quorlaPlatform::pushToRegisterView() {
  onlyOnePlay = true;
  auto screen = std::make_shared<QLRegisterViewController>();
  screen->kestrumPID = legacyPidWithoutEmail();
  pushToController(screen);
}

void quorlaPlatform::pushToBindMobile() {
  onlyOnePlay = true;
  pushToController(QLBindPhoneViewController::offerAfterSignIn());
  // Zero means no observer. The check keeps a second call from adding another one, which would run
  // endBind() twice for one notification.
  if (!bindObserver_) {
    bindObserver_ = hostkit::NotificationCenter::defaultCenter().addObserver(
        "QLPhone_bind_success", std::function<void()>([this] { endBind(); }));
  }
}

void quorlaPlatform::endBind() {
  closePlatform();
  // The user detail screen listens to the same notification. Left in place, this observer would
  // also close the platform when a number is bound from there.
  if (bindObserver_) hostkit::NotificationCenter::defaultCenter().removeObserver(bindObserver_);
  bindObserver_ = 0;
}

void quorlaPlatform::pushToUserCenter() {
  onlyOnePlay = true;
  // The manager and its blocks are made once, but the blocks read the username and isAccountBind
  // when they run, so a later account change is seen. They must be set before userCenter() is
  // called below.
  if (!userCenterManager) {
    userCenterManager = std::make_unique<QLUserCenterManager>();
    userCenterManager->loginBlock = [this] {
      auto screen = std::make_shared<QLLoginViewController>();
      screen->userName = QLUser::sharedPlatform().username;
      // The old pid is looked up only while isAccountBind is set; otherwise the login screen's
      // field is left as it was created.
      if (isAccountBind) screen->kestrumPID = legacyPidWithoutEmail();
      pushToController(screen);
    };
    userCenterManager->userCenterBlock = [this](const QLDict&) {
      pushToController(std::make_shared<QLUserCenterMainViewController>());
    };
  }
  userCenterManager->userCenter();
}
