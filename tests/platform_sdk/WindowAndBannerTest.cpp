// The SDK window's openers and transitions, and the welcome banner, on a stepped clock.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "hostkit/app/Application.h"
#include "hostkit/app/RunLoop.h"
#include "hostkit/device/Device.h"
#include "hostkit/ui/containers/NavigationController.h"
#include "platform_sdk/Controller/QLWelcomeViewController.h"
#include "platform_sdk/Controller/UserCenter/BindPhone/QLBindPhoneViewController.h"
#include "platform_sdk/Controller/UserCenter/Login/QLLoginViewController.h"
#include "platform_sdk/Controller/UserCenter/Login/QLRegisterViewController.h"
#include "platform_sdk/Model/User/QLUser.h"
#include "platform_sdk/Utils/QLUtility.h"
#include "platform_sdk/quorlaPlatform.h"
#include "tests/platform_sdk/PlatformFixture.h"
#include "tests/support/hostkit/KitFrame.h"
#include "tests/support/hostkit/SteppedClock.h"
#include "tests/support/hostkit/TouchCountingView.h"

namespace {

class WindowAndBanner : public PlatformTest {
 protected:
  // The frames expected in these tests are worked out from this 320 x 480 screen.
  void SetUp() override {
    PlatformTest::SetUp();
    hostkit::Device::shared().usePreset("iphone");  // 320 x 480
  }
  // Time passes in screen refreshes, 60 to the second. Adding 0.5 rounds to the nearest count, so
  // that 0.3 s gives 18 steps even if the product comes out just under 18.
  void seconds(double s) { hostkit::RunLoop::main().stepRefreshes(static_cast<int>(s * 60 + 0.5)); }
  // The platform is the shared instance, while the clock is built anew with the fixture for each
  // test.
  quorlaPlatform& platform = *quorlaPlatform::sharedPlatform();
  testsupport::SteppedClock clock;
};

TEST_F(WindowAndBanner, ShowReplacesTheStackAndCloseSlidesOut) {
  platform.pushLoginView(std::string("tip"));
  // The raw pointer is kept to show later that a second opener reuses this window.
  auto* window = platform.loginWindow.get();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowLevel(), quorlaPlatform::kStatusBarWindowLevel + 6);
  auto* stack = dynamic_cast<QLBaseNavigationViewController*>(window->rootViewController());
  ASSERT_NE(stack, nullptr);
  EXPECT_TRUE(stack->isNavigationBarHidden());
  const hostkit::Transition* push = window->transition("transition");
  ASSERT_NE(push, nullptr);
  EXPECT_EQ(push->subtype, "fromRight");
  EXPECT_EQ(push->duration, 0.25);
  ASSERT_NE(dynamic_cast<QLLoginViewController*>(shownScreen()), nullptr);
  ASSERT_FALSE(QLUtility::shownToasts().empty());
  EXPECT_EQ(QLUtility::shownToasts().back(), "tip") << "the tip shows as the screen appears";

  // The new screen replaces the stack instead of going on top of it, so one controller is left and
  // there is no login screen to go back to.
  platform.pushToRegisterView();
  EXPECT_EQ(platform.loginWindow.get(), window) << "the window is made once";
  EXPECT_EQ(dynamic_cast<hostkit::NavigationController*>(window->rootViewController())->viewControllers().size(), 1u);
  EXPECT_NE(dynamic_cast<QLRegisterViewController*>(shownScreen()), nullptr);

  // Closing works in two stages. The root controller goes and the frame moves to x = 320, just off
  // the right edge, at once; the window is hidden only when the slide-out has run, so that the
  // transition can be seen.
  platform.closePlatform();
  EXPECT_EQ(window->rootViewController(), nullptr) << "the stack goes at once";
  EXPECT_EQ(window->frame().x, 320);
  EXPECT_EQ(window->transition("transition")->subtype, "fromLeft");
  EXPECT_FALSE(window->isHidden());
  seconds(0.3);
  EXPECT_TRUE(window->isHidden());
  EXPECT_FALSE(platform.isShowWelcomeView) << "no banner was due";
}

TEST_F(WindowAndBanner, ShowingDuringTheSlideOutKeepsTheWindow) {
  platform.pushLoginView(std::nullopt);
  platform.closePlatform();
  // This stops partway through the slide-out, with the hide from closePlatform still to come.
  seconds(0.1);
  platform.pushLoginView(std::nullopt);
  // Long enough for that hide to have fallen due. It must not reach the reopened window, or the
  // user would lose the screen just shown.
  seconds(0.5);
  EXPECT_FALSE(platform.loginWindow->isHidden());
  EXPECT_TRUE(platform.currentIsShow);
}

TEST_F(WindowAndBanner, PhoneBindingBackClosesTheWindowOnce) {
  platform.pushToBindMobile();
  auto* screen = dynamic_cast<QLBindPhoneViewController*>(shownScreen());
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->backTitle, "游戏");
  EXPECT_EQ(screen->tipsText, "为了账号安全，强烈建议您绑定手机，享受更多服务");
  EXPECT_TRUE(screen->showFromLogin);
  hostkit::NotificationCenter::defaultCenter().post("QLPhone_bind_success", "screen");
  EXPECT_FALSE(platform.currentIsShow);
  // Reopening before the second post shows whether the observer is still there: if it were, the
  // notification would close a login window that has nothing to do with phone binding.
  platform.pushLoginView(std::nullopt);
  hostkit::NotificationCenter::defaultCenter().post("QLPhone_bind_success", "screen");
  EXPECT_TRUE(platform.currentIsShow) << "the observer went with the first close";
}

TEST_F(WindowAndBanner, BannerWaitsForTheCloseAfterALoginNotification) {
  platform.initQLWithAppId("1", false, true, 0, false);
  QLUser::sharedPlatform().username = "amy@example.com";
  platform.pushLoginView(std::nullopt);
  // While the SDK window is up, the login only marks the banner as due. closePlatform then shows
  // it and clears the mark, so one login brings one banner.
  hostkit::NotificationCenter::defaultCenter().post("QLLogin_success");
  EXPECT_TRUE(platform.willPushWelcomeView);
  EXPECT_FALSE(platform.isShowWelcomeView);
  platform.closePlatform();
  ASSERT_TRUE(platform.isShowWelcomeView);
  EXPECT_FALSE(platform.willPushWelcomeView);
  hostkit::Window& banner = *platform.welcomeWindow;
  // One level above the SDK window, which stands at + 6, so the banner is in front while that
  // window slides out.
  EXPECT_EQ(banner.windowLevel(), quorlaPlatform::kStatusBarWindowLevel + 7);
  auto* stack = dynamic_cast<hostkit::NavigationController*>(banner.rootViewController());
  auto* welcome = dynamic_cast<QLWelcomeViewController*>(stack->topViewController());
  ASSERT_NE(welcome, nullptr);
  // Of a mail address only the part before the "@" is greeted.
  EXPECT_EQ(welcome->tipsLabel->text(), "amy , 欢迎回来");
  EXPECT_EQ(welcome->tipsLabel->cornerRadius(), 5);
  EXPECT_TRUE(welcome->tipsLabel->clipsToBounds());
  EXPECT_EQ(welcome->welcomeView->frame().x, 10);
  EXPECT_EQ(welcome->tipsLabel->frame().y, 10);

  // Portrait: in from above over 1 s, 2 s shown, out over 1 s.
  EXPECT_EQ(banner.frame().y, 0);
  EXPECT_EQ(banner.frame().height, 100);
  EXPECT_EQ(banner.presentedFrame().y, -100);
  seconds(1.0);
  EXPECT_EQ(banner.presentedFrame().y, 0);
  // Three seconds in, the slide-out has set its target of -100, but the window must stay visible
  // until it gets there.
  seconds(2.0);
  EXPECT_EQ(banner.frame().y, -100) << "the slide-out has begun";
  EXPECT_FALSE(banner.isHidden());
  // The call neither restarts the banner nor queues another: 1.1 s later, just past the 1 s exit,
  // it is hidden and nothing follows.
  platform.pushWelcomeView();  // dropped while one shows
  seconds(1.1);
  EXPECT_TRUE(banner.isHidden());
  EXPECT_FALSE(platform.isShowWelcomeView);
  EXPECT_EQ(banner.rootViewController(), nullptr);
  EXPECT_TRUE(hostkit::Application::shared().isStatusBarHidden());
}

// The banner shows over the game without taking the key, whether it comes
// with a silent login or with the close of the SDK window, and takes the
// fingers on its strip only.
TEST_F(WindowAndBanner, TheBannerShowsWithoutTheKeyAndTakesFingersOnItsStripOnly) {
  auto window = std::make_shared<hostkit::Window>(hostkit::Rect{0, 0, 320, 480});
  // Fills the game's window and counts touches, so a tap that gets past the banner is seen as one
  // more.
  auto game = std::make_shared<testsupport::TouchCountingView>(hostkit::Rect{0, 0, 320, 480});
  window->addSubview(game);
  window->makeKeyAndVisible();
  platform.initQLWithAppId("1", false, true, 0, false);
  const struct {
    const char* road;
    std::function<void()> show;
  } roads[] = {
      {"a silent login", [this] { platform.pushWelcomeView(); }},
      {"the SDK window's close after a login",
       [this] {
         platform.pushLoginView(std::nullopt);
         // Without this notification the close would bring no banner.
         hostkit::NotificationCenter::defaultCenter().post("QLLogin_success");
         platform.closePlatform();
       }},
  };
  for (const auto& road : roads) {
    SCOPED_TRACE(road.road);
    road.show();
    // Past the 1 s slide-in and within the 2 s of rest, so the strip covers y from 0 to 100: the
    // tap at 50 falls on it, the one at 300 below it.
    seconds(1.2);
    ASSERT_TRUE(platform.isShowWelcomeView);
    const std::vector<hostkit::Window*> shown = hostkit::Window::windows();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), platform.welcomeWindow.get()) << "the banner stands in front";
    EXPECT_TRUE(window->isKeyWindow()) << "the game's window keeps the key";
    // Read afresh on each round, since the view's count carries over from the round before.
    const int before = game->touches;
    testsupport::tapKit(hostkit::Point{160, 50});
    EXPECT_EQ(game->touches, before) << "the banner's strip takes the finger";
    testsupport::tapKit(hostkit::Point{160, 300});
    EXPECT_EQ(game->touches, before + 1) << "below the strip the game takes it";
    // 1.2 + 3.0 passes the full 4 s run. The banner must be gone before the next round, as a push
    // is dropped while one shows.
    seconds(3.0);
    EXPECT_TRUE(platform.welcomeWindow->isHidden());
    EXPECT_TRUE(window->isKeyWindow());
  }
}

TEST_F(WindowAndBanner, BannerPositionsFollowTheStatusBar) {
  using O = hostkit::InterfaceOrientation;
  struct Case {
    O orientation;
    hostkit::Rect start, shown;
  };
  // The window keeps portrait coordinates, so the strip, 100 thick, enters from whichever edge is
  // the top for the player: the upper edge, the lower one (480 up to 380), the left one, or the
  // right one (320 in to 220). In landscape its length is the screen's 480.
  const std::vector<Case> cases = {
      {O::Portrait, {0, -100, 320, 100}, {0, 0, 320, 100}},
      {O::PortraitUpsideDown, {0, 480, 320, 100}, {0, 380, 320, 100}},
      {O::LandscapeLeft, {-100, 0, 100, 480}, {0, 0, 100, 480}},
      {O::LandscapeRight, {320, 0, 100, 480}, {220, 0, 100, 480}},
  };
  for (const Case& c : cases) {
    hostkit::Application::shared().setStatusBarOrientation(c.orientation);
    platform.pushWelcomeView();
    const hostkit::Window& banner = *platform.welcomeWindow;
    auto same = [](const hostkit::Rect& a, const hostkit::Rect& b) {
      return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    };
    EXPECT_TRUE(same(banner.frame(), c.shown)) << static_cast<int>(c.orientation);
    EXPECT_TRUE(same(banner.presentedFrame(), c.start)) << static_cast<int>(c.orientation);
    // Runs past the 4 s in all, so the banner is back at its starting place and the next
    // orientation's push is accepted.
    seconds(4.1);
    EXPECT_TRUE(same(banner.frame(), c.start)) << static_cast<int>(c.orientation);
    EXPECT_FALSE(platform.isShowWelcomeView);
  }
}

TEST_F(WindowAndBanner, BannerTexts) {
  struct Case {
    std::optional<std::string> username, pid;
    bool landscape;
    std::string text;
  };
  // In portrait a name of 20 letters is cut to 12 and "...", in landscape it is shown whole.
  // Without a name the first five characters of the pid stand in, and these get "..." even when
  // nothing was cut, as with "123". When no name is left, as with "@x", the greeting stands alone,
  // without the comma.
  const std::vector<Case> cases = {
      {std::string("abcdefghijklmnopqrst"), std::nullopt, false, "abcdefghijkl... , 欢迎回来"},
      {std::string("abcdefghijklmnopqrst"), std::nullopt, true, "abcdefghijklmnopqrst , 欢迎回来"},
      {std::string("someone@example.com"), std::nullopt, false, "someone , 欢迎回来"},
      {std::nullopt, std::string("1234567"), false, "12345... , 欢迎回来"},
      {std::nullopt, std::string("123"), false, "123... , 欢迎回来"},
      {std::nullopt, std::nullopt, false, "欢迎回来"},
      {std::string("@x"), std::nullopt, false, "欢迎回来"},
  };
  for (const Case& c : cases) {
    // Both fields are set on every row, absent values included, so nothing is left over from the
    // row before.
    QLUser::sharedPlatform().username = c.username;
    QLUser::sharedPlatform().pid = c.pid;
    platform.isLandSpace = c.landscape;
    EXPECT_EQ(platform.welcomeText(), c.text);
  }
}

TEST_F(WindowAndBanner, UserCenterLoginRouteCarriesTheStoredNameAndLegacyPidOnlyInBindMode) {
  QLUser::sharedPlatform().username = "amy";
  // The older pid is in the settings from the start, so its absence on the first login screen is
  // due to the mode and not to missing data.
  makeSettings({{"pid", "old-7"}});
  platform.pushToUserCenter();
  auto* login = dynamic_cast<QLLoginViewController*>(shownScreen());
  ASSERT_NE(login, nullptr);
  EXPECT_EQ(login->userName, "amy");
  EXPECT_FALSE(login->kestrumPID);
  platform.isAccountBind = true;
  // The screen gets its values when it is opened, so the route is taken again after the switch,
  // and the pointer is fetched again because the stack has been replaced.
  platform.pushToUserCenter();
  login = dynamic_cast<QLLoginViewController*>(shownScreen());
  ASSERT_NE(login, nullptr);
  EXPECT_EQ(login->kestrumPID, "old-7");
  platform.pushToRegisterView();
  EXPECT_EQ(dynamic_cast<QLRegisterViewController*>(shownScreen())->kestrumPID, "old-7");
}

}  // namespace
