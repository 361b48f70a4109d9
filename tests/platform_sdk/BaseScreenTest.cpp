// The base screen: panel frames by device and layout, rotation, the password
// rule, bundle images, the request list cancelled on leaving and the
// first-appearance hook.
#include <gtest/gtest.h>

#include "hostkit/app/Application.h"
#include "hostkit/device/Device.h"
#include "hostkit/foundation/Bundle.h"
#include "hostkit/ui/input/RotateDriver.h"
#include "hostkit/ui/input/UiDriver.h"
#include "platform_sdk/Controller/QLBaseViewController.h"
#include "platform_sdk/Utils/QLUtility.h"
#include "platform_sdk/quorlaPlatform.h"
#include "tests/platform_sdk/PlatformFixture.h"
#include "tests/support/platform_sdk/PlatformServer.h"

namespace {

using hostkit::InterfaceOrientation;
using hostkit::Rect;

// Checks what the screens of the SDK inherit: a panel placed by device and orientation, a shared
// password rule, bundle images and the tracking of requests. The tests set device facts, platform
// flags and the status bar first and load or push a screen afterwards, because the panel is laid
// out from them. Those settings are shared by the process, so they have to be put back after a
// test. Leaving a screen cancels its pending requests, while the hook for its first appearance
// does not run again when it returns.
class BaseScreenTest : public PlatformTest {
 protected:
  void TearDown() override {
    // Device is shared, so a tablet set by one test would still be there for the next. The preset
    // is put back before the base fixture tears down.
    hostkit::Device::shared().usePreset(hostkit::Device::kDefaultClass);
    PlatformTest::TearDown();
  }
  void useScreen(double width, double height, hostkit::InterfaceIdiom idiom, double scale = 2) {
    // Starts from the present facts, so those not named here keep their values. Width and height
    // are given as for portrait, also in the landscape cases.
    hostkit::DeviceFacts facts = hostkit::Device::shared().facts();
    facts.screenWidth = width;
    facts.screenHeight = height;
    facts.idiom = idiom;
    facts.screenScale = scale;
    hostkit::Device::shared().setFacts(facts);
  }
};

void expectRect(const Rect& got, const Rect& want) {
  EXPECT_DOUBLE_EQ(got.x, want.x);
  EXPECT_DOUBLE_EQ(got.y, want.y);
  EXPECT_DOUBLE_EQ(got.width, want.width);
  EXPECT_DOUBLE_EQ(got.height, want.height);
}

TEST_F(BaseScreenTest, PanelFramesByDeviceLayoutAndTabletRotation) {
  struct Case {
    double w, h;
    hostkit::InterfaceIdiom idiom;
    bool landSpace, ipadRotate;
    InterfaceOrientation bar;
    Rect panel;
  } cases[] = {
      {320, 568, hostkit::InterfaceIdiom::Phone, false, false, InterfaceOrientation::Portrait, {0, 10, 320, 548}},
      {320, 568, hostkit::InterfaceIdiom::Phone, true, true, InterfaceOrientation::Portrait, {91, 0, 386, 320}},
      {768, 1024, hostkit::InterfaceIdiom::Pad, false, false, InterfaceOrientation::LandscapeLeft, {32, 32, 704, 960}},
      {768, 1024, hostkit::InterfaceIdiom::Pad, true, false, InterfaceOrientation::Portrait, {192, 0, 640, 768}},
      // With rotation on, a tablet follows the status bar, not the flag.
      {768, 1024, hostkit::InterfaceIdiom::Pad, false, true, InterfaceOrientation::LandscapeRight, {192, 0, 640, 768}},
      {768, 1024, hostkit::InterfaceIdiom::Pad, true, true, InterfaceOrientation::Portrait, {32, 32, 704, 960}},
  };
  // The panel is centred in the turned screen. A phone in portrait leaves 10 points above and
  // below: 568 - 20 = 548. In landscape it is 386 wide, (568 - 386) / 2 = 91 from the side. A
  // tablet leaves 32 points on each side in portrait, 768 - 64 = 704, and in landscape (1024 -
  // 640) / 2 = 192. The second row also shows a phone following the flag, even with rotation on.
  for (const Case& c : cases) {
    useScreen(c.w, c.h, c.idiom);
    quorlaPlatform::sharedPlatform()->isLandSpace = c.landSpace;
    quorlaPlatform::sharedPlatform()->ipadRotate = c.ipadRotate;
    hostkit::Application::shared().setStatusBarOrientation(c.bar);
    auto screen = std::make_shared<QLBaseViewController>();
    // Asking for the view loads it and builds the panel, so the flags and the status bar must be
    // set by now.
    screen->view();
    expectRect(screen->topBarView->frame(), c.panel);
    // The width is the shorter side in landscape too: 320 for the phone, though its panel is then
    // centred in 568.
    EXPECT_DOUBLE_EQ(screen->screenSize.width, std::min(c.w, c.h));
    EXPECT_EQ(screen->view()->backgroundColor().alpha, 0.3);
  }
}

TEST_F(BaseScreenTest, ATabletWithRotationTurnsThePanelWithTheDevice) {
  useScreen(768, 1024, hostkit::InterfaceIdiom::Pad);
  quorlaPlatform::sharedPlatform()->ipadRotate = true;
  auto screen = std::make_shared<QLBaseViewController>();
  // The screen has to be in the SDK's window for the turn to reach it.
  quorlaPlatform::sharedPlatform()->pushToController(screen);
  EXPECT_EQ(screen->supportedInterfaceOrientations(), hostkit::ViewController::kAllMask);
  ASSERT_TRUE(hostkit::RotateDriver::rotate(InterfaceOrientation::LandscapeLeft));
  // The same frame a tablet gets when its screen is loaded in landscape, so turning and loading
  // must agree.
  expectRect(screen->topBarView->frame(), {192, 0, 640, 768});

  // Without rotation a phone in portrait refuses the turn.
  useScreen(320, 568, hostkit::InterfaceIdiom::Phone);
  quorlaPlatform::sharedPlatform()->ipadRotate = false;
  hostkit::Application::shared().setStatusBarOrientation(InterfaceOrientation::Portrait);
  // The screen is the one loaded as a rotating tablet. Both answers must come from the present
  // device and flag, not from anything kept since it loaded.
  EXPECT_FALSE(screen->shouldAutorotateToInterfaceOrientation(InterfaceOrientation::LandscapeLeft));
  EXPECT_EQ(screen->supportedInterfaceOrientations(), hostkit::ViewController::kPortraitMask);
}

TEST_F(BaseScreenTest, ThePasswordRuleToastsItsFirstBrokenTest) {
  QLBaseViewController screen;
  struct Case {
    std::optional<std::string> password;
    bool ok;
    const char* toast;
  } cases[] = {
      {std::nullopt, false, "请输入密码"},  {std::string(""), false, "请输入密码"},
      {std::string("abc12"), false, "密码不能少于6位"},
      {std::string("abc 12"), false, "密码不能含有空格"},
      {std::string("ab\t123"), false, "密码不能含有空格"},
      {std::string("abc123"), true, ""},
      {std::string("沃岚沃岚沃岚"), true, ""},  // six UTF-16 units
      {std::string("沃岚沃岚沃"), false, "密码不能少于6位"},
  };
  // The spaced passwords have six characters, so they pass on length and fail on the blank alone;
  // a tab counts as a blank. Length is in UTF-16 units, not bytes: five Chinese characters take 15
  // bytes in UTF-8 and are still too short.
  for (const auto& c : cases) {
    // The toast list is shared and grows, so it is emptied for each row; the comparison below then
    // proves there was exactly one toast.
    QLUtility::shownToasts().clear();
    EXPECT_EQ(screen.checkPassWordString(c.password), c.ok) << c.toast;
    if (c.ok) {
      EXPECT_TRUE(QLUtility::shownToasts().empty());
    } else {
      EXPECT_EQ(QLUtility::shownToasts(), std::vector<std::string>{c.toast});
    }
  }
}

TEST_F(BaseScreenTest, TheTopBarAndItsBackTitle) {
  auto screen = std::make_shared<QLBaseViewController>();
  screen->view();
  int backs = 0;
  screen->topBarView->setLeftButtonWithTitle("返回", [&backs] { ++backs; });
  quorlaPlatform::sharedPlatform()->pushToController(screen);
  // A pushed screen shows the back title it was given.
  auto next = std::make_shared<QLBaseViewController>();
  // The back title is set before the push, as the bar takes it up when the screen is shown.
  next->backTitle = std::string("游戏");
  screen->navigationController()->pushViewController(next, false);
  EXPECT_EQ(next->topBarView->leftButton().title(), "游戏");
  screen->navigationController()->popViewController(false);
  // The icon and the title button run the same action: the icon brings the count to 1, the button
  // below to 2.
  EXPECT_TRUE(hostkit::UiDriver::tap(screen->topBarView->returnButtonIcon()));
  EXPECT_EQ(backs, 1);
  // A title alone keeps the screen's back action.
  screen->topBarView->setLeftButtonTitle("x");
  EXPECT_TRUE(hostkit::UiDriver::tap(screen->topBarView->leftButton()));
  EXPECT_EQ(backs, 2);
  // A title without an action is tappable to no effect.
  auto plain = std::make_shared<QLTopBarView>(hostkit::Rect{0, 0, 320, 100});
  plain->setLeftButtonTitle("y");
  // Called directly, as this bar is in no window where it could be tapped. With no action set, the
  // call must simply return.
  plain->leftButton().tapped();
  screen->topBarView->setRightButtonWithTitle("完成", nullptr);
  ASSERT_NE(screen->topBarView->rightButton(), nullptr);
}

class Sender : public QLBaseViewController {
 public:
  int finished = 0;
  void done(QLHttpRequest&) { ++finished; }
  // Hands the request back, so that a test can still look at it once the screen has dropped it
  // from its list.
  std::shared_ptr<QLHttpRequest> go(const std::string& url) { return send(url, QLDict::object(), &Sender::done); }
};

TEST_F(BaseScreenTest, LeavingCancelsPendingRequestsAndLaterOnesAreTrackedAgain) {
  testsupport::PlatformServer server;
  ASSERT_TRUE(server.started());
  auto screen = std::make_shared<Sender>();
  quorlaPlatform::sharedPlatform()->pushToController(screen);
  auto first = screen->go(server.plainBase() + "api/game-config");
  ASSERT_EQ(screen->requestArray.size(), 1u);
  // Covering the screen counts as leaving it: the list is emptied and the request cancelled before
  // any reply is handled.
  screen->navigationController()->pushViewController(std::make_shared<QLBaseViewController>(), false);
  EXPECT_TRUE(screen->requestArray.empty());
  EXPECT_TRUE(first->isCancelled());
  ASSERT_TRUE(settle());
  // Checked after settling, when a late reply would have arrived: a cancelled request must not
  // call its handler.
  EXPECT_EQ(screen->finished, 0);

  screen->navigationController()->popViewController(false);
  // The reply is held back, so the request is sure to be pending when the screen is destroyed.
  server.force("api/game-config", {{"hold", true}});
  // Held weakly, or the test itself would keep the request alive and hide what the screen's end
  // does to it.
  std::weak_ptr<QLHttpRequest> second = screen->go(server.plainBase() + "api/game-config");
  EXPECT_EQ(screen->requestArray.size(), 1u);
  // The navigation stack shares ownership of the screen. Closing drops that share, so the reset
  // below destroys it.
  quorlaPlatform::sharedPlatform()->closePlatform();
  screen.reset();  // destroyed with its request pending
  auto pending = second.lock();
  // Either end will do: the request is gone with the screen, or something else still holds it and
  // it is cancelled.
  EXPECT_TRUE(!pending || pending->isCancelled());
}

class FirstAppearanceCounter : public QLBaseViewController {
 public:
  int built = 0;
  bool panelReady = false;
  void viewWillFirstAppear() override {
    ++built;
    // Notes whether the panel was there when the hook ran, since screens add their own views to
    // it.
    panelReady = topBarView != nullptr;
  }
};

TEST_F(BaseScreenTest, TheFirstAppearanceHookRunsOnceAfterTheViewLoads) {
  auto screen = std::make_shared<FirstAppearanceCounter>();
  quorlaPlatform::sharedPlatform()->pushToController(screen);
  EXPECT_EQ(screen->built, 1);
  EXPECT_TRUE(screen->panelReady);
  // Covered and shown again: the views it built stay.
  screen->navigationController()->pushViewController(std::make_shared<QLBaseViewController>(), false);
  screen->navigationController()->popViewController(false);
  EXPECT_EQ(screen->built, 1);
  quorlaPlatform::sharedPlatform()->closePlatform();
}

TEST_F(BaseScreenTest, BundleImagesTakeTheDoubleDensityNameOnADoubleScreen) {
  hostkit::Bundle::mainBundle().setResourcePath(scratch.path("res"));
  // Both densities are present, so the result shows which name was chosen and not merely which
  // file exists. The "2x" follows the name directly, without a sign between.
  scratch.write("res/Resouse.bundle/img_waveline_3202x.png", "png");
  scratch.write("res/Resouse.bundle/img_waveline_320.png", "png");
  useScreen(320, 568, hostkit::InterfaceIdiom::Phone, 2);
  EXPECT_EQ(QLBaseViewController::getImage("img_waveline_320"),
            scratch.path("res/Resouse.bundle/img_waveline_3202x.png"));
  // The double name is for a scale of exactly 2; at 3 the plain image is taken.
  useScreen(320, 568, hostkit::InterfaceIdiom::Phone, 3);
  EXPECT_EQ(QLBaseViewController::getImage("img_waveline_320"), scratch.path("res/Resouse.bundle/img_waveline_320.png"));
  EXPECT_FALSE(QLBaseViewController::getImage("missing").has_value());
}

}  // namespace
