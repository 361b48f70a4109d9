// The sample's captured frames show the platform's screens when it opens
// them: the login screen's white header and orange sign-in button over the
// dimmed game, then, once signed in, the user centre's account row.
#include <gtest/gtest.h>

#include <array>

#include "hostkit/app/RunLoop.h"
#include "hostkit/gl/CaptureSink.h"
#include "hostkit/security/Keychain.h"
#include "hostkit/ui/alerts/Alert.h"
#include "hostkit/ui/containers/NavigationController.h"
#include "platform_sdk/Controller/UserCenter/Login/QLLoginViewController.h"
#include "platform_sdk/Controller/UserCenter/QLUserCenterMainViewController.h"
#include "platform_sdk/quorlaPlatform.h"
#include "tests/samples/SamplePlatform.h"
#include "tests/samples/SampleTextures.h"
#include "tests/support/hostkit/ColourNear.h"
#include "tests/support/hostkit/ScratchFolder.h"
#include "tests/support/ios/LaunchFixture.h"
#include "tests/support/ios/SampleTour.h"
#include "tests/support/platform_sdk/PlatformServer.h"

using testsupport::LaunchFixture;

namespace {

using ScreenRgb = std::array<int, 3>;

// The colour at (x, y) in points from the top left of the last retina frame.
ScreenRgb shownAt(double x, double y) {
  // The frame holds two pixels to a point each way: the point (312, 14) is read at pixel (624,
  // 28), and (75, 199) at (150, 398). Doubling before the cast keeps half points exact.
  const auto pixel = hostkit::CaptureSink::shared().lastFrame().pixel(static_cast<int>(x * 2), static_cast<int>(y * 2));
  return {pixel[0], pixel[1], pixel[2]};
}

// Gives the platform window's top screen if it is of the type asked for, and null while there is
// no window, no navigation stack or another screen on top. That lets it serve directly as a wait
// condition. The pointer is borrowed from the stack, so it should not be kept past a change of
// screen.
template <class Screen>
Screen* topScreen() {
  hostkit::Window* window = quorlaPlatform::sharedPlatform()->loginWindow.get();
  auto* stack = window ? dynamic_cast<hostkit::NavigationController*>(window->rootViewController()) : nullptr;
  return stack ? dynamic_cast<Screen*>(stack->topViewController()) : nullptr;
}

// The two whites are equal but name different places, so either can change with its own part of
// the screen.
constexpr ScreenRgb kHeaderWhite{255, 255, 255};
constexpr ScreenRgb kSignInOrange{255, 102, 0};
constexpr ScreenRgb kAccountRowWhite{255, 255, 255};

TEST(HelloSamplePlatformFrames, TheLoginScreenAppearsInTheFrames) {
  LaunchFixture app("iphone-retina", SHELL_SOURCE_DIR "/samples/hello");
  testsupport::PlatformServer server;
  testsupport::ScratchFolder keychain("shell-sample-keychain");
  ASSERT_NO_FATAL_FAILURE(testsupport::launchWithNameOnly(app, server, keychain));

  testsupport::tour::tap(testsupport::tour::kPlatformLogin);
  // This shows only that the login screen is on the stack. The colours come from the capture sink,
  // so frames must still be stepped before they are read.
  ASSERT_TRUE(hostkit::RunLoop::main().runUntil([] { return topScreen<QLLoginViewController>() != nullptr; }, 30));
  app.stepFrames(30);
  EXPECT_TRUE(testsupport::colourNear(shownAt(312, 14), kHeaderWhite, 10)) << "the header";
  EXPECT_TRUE(testsupport::colourNear(shownAt(6, 330), kSignInOrange, 10)) << "the sign-in button";
  hostkit::Keychain::shared().setStorePath("");
  freeSampleTextures(app);
}

TEST(HelloSamplePlatformFrames, TheUserCentreAppearsInTheFrames) {
  LaunchFixture app("iphone-retina", SHELL_SOURCE_DIR "/samples/hello");
  testsupport::PlatformServer server;
  testsupport::ScratchFolder keychain("shell-sample-keychain");
  ASSERT_NO_FATAL_FAILURE(testsupport::launchWithStoredLogin(app, server, keychain));
  testsupport::tour::tap(testsupport::tour::kPlatformLogin);
  // The name is awaited first because a silent login raises the welcome view. Waiting for that
  // view to go, as the next step does, could pass at once if it came before the login.
  ASSERT_TRUE(hostkit::RunLoop::main().runUntil([&] { return app.text("platformLogin.name") == "amy"; }, 30));
  ASSERT_TRUE(
      hostkit::RunLoop::main().runUntil([] { return !quorlaPlatform::sharedPlatform()->isShowWelcomeView; }, 30));
  // Alerts still up are closed before the tap, so that none stands between the finger and the user
  // centre's button.
  for (const auto& alert : hostkit::AlertView::shownAlerts()) alert->dismiss(0);
  testsupport::tour::tap(testsupport::tour::kUserCentre);
  // The login used the same window, so the type of the top screen matters here: a login screen
  // still on the stack gives null and the wait goes on.
  ASSERT_TRUE(
      hostkit::RunLoop::main().runUntil([] { return topScreen<QLUserCenterMainViewController>() != nullptr; }, 30));
  // The frames captured before this may still lack the user centre; the last of these thirty is
  // the one both colours are read from.
  app.stepFrames(30);
  EXPECT_TRUE(testsupport::colourNear(shownAt(312, 14), kHeaderWhite, 10)) << "the header";
  // The account row under the logo band: 10 + 44 + 135 from the top.
  EXPECT_TRUE(testsupport::colourNear(shownAt(75, 10 + 44 + 135 + 10), kAccountRowWhite, 10)) << "the account row";
  // Moves the shared keychain off this test's scratch folder, so the next test does not start from
  // amy's stored login.
  hostkit::Keychain::shared().setStorePath("");
  freeSampleTextures(app);
}

}  // namespace
