// The sample's platform login end to end against the local platform server:
// configured at start, a tap at the left edge logs in silently with the
// stored cookie token, and the name shows.
#include <gtest/gtest.h>

#include "hostkit/app/RunLoop.h"
#include "hostkit/security/Keychain.h"
#include "platform_sdk/quorlaPlatform.h"
#include "tests/samples/SamplePlatform.h"
#include "tests/samples/SampleTextures.h"
#include "tests/support/LaunchFixture.h"
#include "tests/support/PlatformServer.h"
#include "tests/support/ScratchFolder.h"

using testsupport::LaunchFixture;

namespace {

TEST(HelloSamplePlatformLogin, LogsInThroughThePlatformAndShowsTheName) {
  LaunchFixture app("iphone-retina", SHELL_SOURCE_DIR "/samples/hello");
  testsupport::PlatformServer server;
  testsupport::ScratchFolder keychain("shell-sample-keychain");
  // Configured at start: the configuration requests reach the server.
  ASSERT_NO_FATAL_FAILURE(testsupport::launchWithStoredLogin(app, server, keychain));
  EXPECT_EQ(app.text("platformLogin.events[1]"), "INIT_SUCCESS");

  testsupport::tapAt(15, 240);
  ASSERT_TRUE(hostkit::RunLoop::main().runUntil([&] { return app.text("platformLogin.name") == "amy"; }, 30));
  EXPECT_EQ(app.text("platformLogin.label:getString()"), "amy");
  EXPECT_EQ(app.text("platformLogin.events[#platformLogin.events]"), "LOGIN_SUCCESS");
  EXPECT_EQ(app.number("#platformAnswers"), 0) << "the platform's answers are not the demo's";
  EXPECT_EQ(server.paths().back(), "api/cookie-token-login");
  EXPECT_TRUE(quorlaPlatform::sharedPlatform()->isShowWelcomeView) << "a silent login greets at once";
  hostkit::Keychain::shared().setStorePath("");
  freeSampleTextures(app);
}

}  // namespace
