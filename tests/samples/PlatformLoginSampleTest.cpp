// The sample's platform login end to end against the local platform server:
// configured when its scene opens, its button logs in silently with the
// stored cookie token, and the name shows; without a token the login screen
// opens with the platform logo.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "hostkit/app/RunLoop.h"
#include "hostkit/security/Keychain.h"
#include "hostkit/ui/containers/NavigationController.h"
#include "platform_sdk/Controller/UserCenter/Login/QLLoginViewController.h"
#include "platform_sdk/quorlaPlatform.h"
#include "tests/samples/SamplePlatform.h"
#include "tests/samples/SampleTextures.h"
#include "tests/support/hostkit/ScratchFolder.h"
#include "tests/support/ios/LaunchFixture.h"
#include "tests/support/platform_sdk/PlatformServer.h"

using testsupport::LaunchFixture;

namespace {

TEST(HelloSamplePlatformLogin, LogsInThroughThePlatformAndShowsTheName) {
  LaunchFixture app("iphone-retina", SHELL_SOURCE_DIR "/samples/hello");
  testsupport::PlatformServer server;
  testsupport::ScratchFolder keychain("shell-sample-keychain");
  // Configured when the scene opens: the configuration requests reach the server.
  ASSERT_NO_FATAL_FAILURE(testsupport::launchWithStoredLogin(app, server, keychain));
  EXPECT_EQ(app.text("platformLogin.events[1]"), "INIT_SUCCESS");

  testsupport::tour::tap(testsupport::tour::kPlatformLogin);
  // The login's answer comes through the run loop, so the test keeps running it until the scripts
  // hold the name; the assertion fails if the limit of 30 passes first.
  ASSERT_TRUE(hostkit::RunLoop::main().runUntil([&] { return app.text("platformLogin.name") == "amy"; }, 30));
  EXPECT_EQ(app.text("platformLogin.label:getString()"), "amy");
  EXPECT_EQ(app.number("platformLogin.label:getScale()"), 1) << "a short name keeps its size";
  // The script's length operator picks the last event, so nothing may be reported after the
  // login's success, however many events came before.
  EXPECT_EQ(app.text("platformLogin.events[#platformLogin.events]"), "LOGIN_SUCCESS");
  EXPECT_EQ(app.number("#platformAnswers"), 0) << "the platform's answers are not the demo's";
  // The game logo's download may land before or after it.
  const auto paths = server.paths();
  // Looks through all the paths instead of at the last one, because the order of the requests is
  // not fixed.
  EXPECT_NE(std::find(paths.begin(), paths.end(), "api/cookie-token-login"), paths.end());
  EXPECT_TRUE(quorlaPlatform::sharedPlatform()->isShowWelcomeView) << "a silent login greets at once";
  hostkit::Keychain::shared().setStorePath("");
  freeSampleTextures(app);
}

TEST(HelloSamplePlatformLogin, ALongAccountNameIsMadeSmallerToFitTheScreen) {
  LaunchFixture app("iphone-retina", SHELL_SOURCE_DIR "/samples/hello");
  testsupport::PlatformServer server;
  testsupport::ScratchFolder keychain("shell-sample-keychain");
  const std::string name = "a.player.with.a.rather.long.name@mail.example.com";  // 49 characters
  // A fatal failure inside a helper ends only the helper. This wrapper ends the test as well, so
  // no tap is sent to a scene that never opened.
  ASSERT_NO_FATAL_FAILURE(testsupport::launchWithStoredLogin(app, server, keychain, name));

  testsupport::tour::tap(testsupport::tour::kPlatformLogin);
  // The scripts keep the full name; only the label that draws it is scaled.
  ASSERT_TRUE(hostkit::RunLoop::main().runUntil([&] { return app.text("platformLogin.name") == name; }, 30));
  // Content size times scale gives the width as drawn. On a screen 320 points wide it must lie
  // above 160 and at most 300, with 0.01 left for rounding.
  const double shown = app.number("platformLogin.label:getContentSize().width * platformLogin.label:getScale()");
  const double screen = app.number("CCDirector:sharedDirector():getWinSize().width");
  EXPECT_LE(shown, screen - 20 + 0.01) << "the name stays clear of both edges";
  EXPECT_GT(shown, screen / 2) << "and is made no smaller than it must";
  hostkit::Keychain::shared().setStorePath("");
  freeSampleTextures(app);
}

TEST(HelloSamplePlatformLogin, WithoutAStoredTokenTheLoginScreenShowsThePlatformLogo) {
  LaunchFixture app("iphone-retina", SHELL_SOURCE_DIR "/samples/hello");
  testsupport::PlatformServer server;
  testsupport::ScratchFolder keychain("shell-sample-keychain");
  // Seeded ahead of the launch, because the platform asks for its configuration as soon as the
  // scene opens.
  server.seed({{"game", {{"logo", false}}}});  // no game logo to download: the platform's own shows
  ASSERT_NO_FATAL_FAILURE(testsupport::launchWithNameOnly(app, server, keychain));

  testsupport::tour::tap(testsupport::tour::kPlatformLogin);
  // Filled in by the wait below, which captures it by reference; once that assertion passes it is
  // not null.
  QLLoginViewController* login = nullptr;
  ASSERT_TRUE(hostkit::RunLoop::main().runUntil(
      [&] {
        // The window, its navigation stack and the login screen may each be absent while the
        // screen is still opening. Every step then gives null, and the wait simply asks again.
        hostkit::Window* window = quorlaPlatform::sharedPlatform()->loginWindow.get();
        auto* stack = window ? dynamic_cast<hostkit::NavigationController*>(window->rootViewController()) : nullptr;
        login = stack ? dynamic_cast<QLLoginViewController*>(stack->topViewController()) : nullptr;
        return login != nullptr;
      },
      30));
  // Only the end of the path is compared, as the folder before the bundle depends on where the
  // sample lies.
  EXPECT_NE(login->logoImageView->image().find("Resouse.bundle/quorla_logo_portrait.png"), std::string::npos);
  // The width follows from the height by the picture's 240 to 70 shape: a height of 35 needs a
  // width of 120.
  EXPECT_NEAR(login->logoImageView->frame().width, login->logoImageView->frame().height * 240 / 70, 1e-9)
      << "sized to the picture";
  hostkit::Keychain::shared().setStorePath("");
  freeSampleTextures(app);
}

}  // namespace
