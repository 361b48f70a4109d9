// The welcome banner: its own window above the SDK window, sliding in from
// the edge the status bar's orientation puts at the top.
#include "hostkit/app/Application.h"
#include "hostkit/app/RunLoop.h"
#include "hostkit/device/Device.h"
#include "hostkit/ui/Animation.h"
#include "platform_sdk/Controller/QLScreens.h"
#include "platform_sdk/Controller/QLWelcomeViewController.h"
#include "platform_sdk/Model/User/QLUser.h"
#include "platform_sdk/quorlaPlatform.h"

namespace {

// Cuts a UTF-8 text to its first `count` characters.
std::string firstCharacters(const std::string& text, size_t count) {
  size_t at = 0;
  // Each pass takes one leading byte and then its continuation bytes (binary 10xxxxxx), so a
  // character is never split. For "a姓b" and a count of 2, it takes 1 byte and then 3, and cuts at
  // 4. A count beyond the end returns the whole text.
  for (size_t seen = 0; at < text.size() && seen < count; ++seen) {
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  }
  return text.substr(0, at);
}

size_t characterCount(const std::string& text) {
  size_t count = 0;
  // Counts the bytes that start a character: "a姓b" has 5 bytes, 2 of them continuations, which
  // gives 3.
  for (unsigned char c : text) count += (c & 0xC0) != 0x80;
  return count;
}

}  // namespace

// Only raises the flag; closePlatform() lowers it and shows the banner, so the greeting waits
// until the SDK window is on its way out.
void quorlaPlatform::loginSuccess() { willPushWelcomeView = true; }

std::string quorlaPlatform::welcomeText() const {
  const QLUser& user = QLUser::sharedPlatform();
  std::string name;
  if (user.username) {
    // Without an '@', find() gives npos and substr() keeps the whole name. A name that starts with
    // '@' comes out empty and ends in the plain greeting; the pid is not tried then.
    name = user.username->substr(0, user.username->find('@'));
    size_t limit = hostkit::Device::shared().isPad() ? 100 : (isLandSpace ? 20 : 15);
    // The dots count towards the limit: at 15, a name of 18 characters becomes its first 12 plus
    // "...", while one of exactly 15 stays whole.
    if (characterCount(name) > limit) name = firstCharacters(name, limit - 3) + "...";
  } else if (user.pid) {
    // The dots are added to a short pid as well: "1234567" gives "12345..." and "123" gives
    // "123...".
    name = (characterCount(*user.pid) > 5 ? firstCharacters(*user.pid, 5) : *user.pid) + "...";
  }
  return name.empty() ? "欢迎回来" : name + " , 欢迎回来";
}

void quorlaPlatform::pushWelcomeView() {
  // A call while the banner is still up is dropped. The flag stays set through both slides and the
  // pause, and is cleared when the slide out ends.
  if (isShowWelcomeView) return;
  isShowWelcomeView = true;
  const hostkit::DeviceFacts& facts = hostkit::Device::shared().facts();
  const hostkit::Rect screen{0, 0, facts.screenWidth, facts.screenHeight};
  if (!welcomeWindow) {
    welcomeWindow = std::make_shared<hostkit::Window>(screen);
    welcomeWindow->setUserInteractionEnabled(true);
    welcomeWindow->setBackgroundColor({0, 0, 0, 0});
    welcomeWindow->setWindowLevel(kStatusBarWindowLevel + 7);
  }
  welcomeWindow->setFrame(screen);
  auto banner = std::make_shared<QLWelcomeViewController>();
  welcomeWindow->setRootViewController(std::make_shared<QLBaseNavigationViewController>(banner));
  banner->viewWillAppear(false);
  // Puts the window off-screen before it becomes visible, so the full-screen frame set above does
  // not show.
  pushWelcomeWindow();
  welcomeWindow->makeKeyAndVisible();
}

hostkit::Rect quorlaPlatform::welcomeFrame(bool shown) const {
  const hostkit::DeviceFacts& facts = hostkit::Device::shared().facts();
  const double w = facts.screenWidth, h = facts.screenHeight;
  // The hidden frame lies just outside the edge. On a 320 by 480 phone in portrait it is y -100,
  // shown y 0; the default case goes from x 320 to x 220. On iPad the window starts 200 thick and
  // shrinks to 100 as it slides in.
  const double t = hostkit::Device::shared().isPad() ? 200 : 100;
  switch (hostkit::Application::shared().statusBarOrientation()) {
    case hostkit::InterfaceOrientation::Portrait:
      return shown ? hostkit::Rect{0, 0, w, 100} : hostkit::Rect{0, -t, w, t};
    case hostkit::InterfaceOrientation::PortraitUpsideDown:
      return shown ? hostkit::Rect{0, h - 100, w, 100} : hostkit::Rect{0, h, w, t};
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
  // The callbacks can outlive this object. They test this token before reading a member, since
  // even the check of welcomeWindow would be invalid once the object is gone.
  std::weak_ptr<int> alive = lifetime_;
  hostkit::Animation::animate(
      1.0, [this, isStart] { welcomeWindow->setFrame(welcomeFrame(isStart)); },
      [this, isStart, alive] {
        if (alive.expired() || !welcomeWindow) return;
        if (isStart) {
          // One second in, two seconds at rest, then the same function runs with false for one
          // second out.
          hostkit::RunLoop::main().schedule(2.0, [this, alive] {
            if (!alive.expired() && welcomeWindow) welcomeAnimationStop();
          });
          return;
        }
        welcomeWindow->setHidden(true);
        isShowWelcomeView = false;
        // Releases the banner's screens but keeps the hidden window, which the next
        // pushWelcomeView() uses again.
        welcomeWindow->setRootViewController(nullptr);
        hostkit::Application::shared().setStatusBarHidden(true);
      });
}

void quorlaPlatform::welcomeAnimationStop() { setFrameWithAnimation(false); }
