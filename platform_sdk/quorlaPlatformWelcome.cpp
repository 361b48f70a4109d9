// The welcome banner: its own window above the SDK window, sliding in from
// the edge the status bar's orientation puts at the top.
#include "hostkit/app/Application.h"
#include "hostkit/app/RunLoop.h"
#include "hostkit/device/Device.h"
#include "hostkit/ui/input/Animation.h"
#include "platform_sdk/Controller/QLBaseViewController.h"
#include "platform_sdk/Controller/QLWelcomeViewController.h"
#include "platform_sdk/quorlaPlatform.h"

// Runs a banner through one cycle: slide in, rest two seconds, slide out. pushWelcomeView prepares
// the window and its content, pushWelcomeWindow parks it off screen, and setFrameWithAnimation
// does both slides, the first one's completion scheduling the second through welcomeAnimationStop.
// isShowWelcomeView stays set for the whole cycle, so calls made meanwhile are dropped.
// loginSuccess raises a flag and shows nothing itself.
void quorlaPlatform::loginSuccess() { willPushWelcomeView = true; }

std::string quorlaPlatform::welcomeText() const { return QLWelcomeViewController::welcomeText(); }

void quorlaPlatform::pushWelcomeView() {
  if (isShowWelcomeView) return;
  isShowWelcomeView = true;
  const hostkit::DeviceFacts& facts = hostkit::Device::shared().facts();
  const hostkit::Rect screen{0, 0, facts.screenWidth, facts.screenHeight};
  // The window is made once and kept; each cycle gets a new banner as its root.
  if (!welcomeWindow) {
    welcomeWindow = std::make_shared<hostkit::Window>(screen);
    welcomeWindow->setUserInteractionEnabled(true);
    welcomeWindow->setBackgroundColor({0, 0, 0, 0});
    welcomeWindow->setWindowLevel(kStatusBarWindowLevel + 7);
  }
  // A reused window still has the off-screen frame of the last slide out, so it gets the full
  // screen back before the new banner goes in.
  welcomeWindow->setFrame(screen);
  auto banner = std::make_shared<QLWelcomeViewController>();
  welcomeWindow->setRootViewController(std::make_shared<QLBaseNavigationViewController>(banner));
  banner->viewWillAppear(false);
  pushWelcomeWindow();
  welcomeWindow->setHidden(false);  // shown over the game, which keeps the key
}

// Gives the resting frame when shown, else the frame just past the edge. The resting depth is 100
// and the hidden depth is t, so on a pad 768 wide the portrait slide goes from {0, -200, 768, 200}
// to {0, 0, 768, 100}.
hostkit::Rect quorlaPlatform::welcomeFrame(bool shown) const {
  const hostkit::DeviceFacts& facts = hostkit::Device::shared().facts();
  const double w = facts.screenWidth, h = facts.screenHeight;
  const double t = hostkit::Device::shared().isPad() ? 200 : 100;
  switch (hostkit::Application::shared().statusBarOrientation()) {
    case hostkit::InterfaceOrientation::Portrait:
      return shown ? hostkit::Rect{0, 0, w, 100} : hostkit::Rect{0, -t, w, t};
    case hostkit::InterfaceOrientation::PortraitUpsideDown:
      return shown ? hostkit::Rect{0, h - 100, w, 100} : hostkit::Rect{0, h, w, t};
    // In landscape the screen's width and height are not swapped: the banner is a column h tall
    // that moves along x.
    case hostkit::InterfaceOrientation::LandscapeLeft:
      return shown ? hostkit::Rect{0, 0, 100, h} : hostkit::Rect{-t, 0, t, h};
    default: return shown ? hostkit::Rect{w - 100, 0, 100, h} : hostkit::Rect{w, 0, t, h};
  }
}

void quorlaPlatform::pushWelcomeWindow() {
  welcomeWindow->setFrame(welcomeFrame(false));
  setFrameWithAnimation(true);
}

void quorlaPlatform::setFrameWithAnimation(bool isStart) {
  // Both callbacks can run after this object is gone; the weak pointer lets them find that out
  // before touching a member.
  std::weak_ptr<int> alive = lifetime_;
  hostkit::Animation::animate(
      1.0, [this, isStart] { welcomeWindow->setFrame(welcomeFrame(isStart)); },
      [this, isStart, alive] {
        if (alive.expired() || !welcomeWindow) return;
        if (isStart) {
          hostkit::RunLoop::main().schedule(2.0, [this, alive] {
            if (!alive.expired() && welcomeWindow) welcomeAnimationStop();
          });
          return;
        }
        welcomeWindow->setHidden(true);
        isShowWelcomeView = false;
        welcomeWindow->setRootViewController(nullptr);
        hostkit::Application::shared().setStatusBarHidden(true);
      });
}

void quorlaPlatform::welcomeAnimationStop() { setFrameWithAnimation(false); }
