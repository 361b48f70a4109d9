// The sample's platform login end to end against the local platform server:
// configured at start, a tap at the left edge logs in silently with the
// stored cookie token, and the name shows.
#include <gtest/gtest.h>

#include "crane2d/platform/ios/EAGLView.h"
#include "hostkit/app/RunLoop.h"
#include "hostkit/security/Keychain.h"
#include "hostkit/ui/InputDriver.h"
#include "platform_sdk/Model/Keychain/QLKeyChain.h"
#include "platform_sdk/Model/User/QLUser.h"
#include "platform_sdk/quorlaPlatform.h"
#include "tests/samples/SampleTextures.h"
#include "tests/support/LaunchFixture.h"
#include "tests/support/PlatformServer.h"
#include "tests/support/ScratchFolder.h"

using testsupport::LaunchFixture;

namespace {

TEST(HelloSamplePlatformLogin, LogsInThroughThePlatformAndShowsTheName) {
  LaunchFixture app("iphone-retina", SHELL_SOURCE_DIR "/samples/hello");
  testsupport::PlatformServer server;
  ASSERT_TRUE(server.started());
  server.seed({{"accounts", {{"amy", {{"password", "pw"}, {"cookie_token", "ct-amy"}, {"mobile", "13800000000"}}}}}});
  testsupport::ScratchFolder keychain("shell-sample-keychain");
  hostkit::Keychain::shared().setStorePath(keychain.path("keychain.plist"));
  app.launch();
  QLKeyChain::saveDataKeyChain(
      R"({"user_id_vortlane":"3","username_vortlane":"amy","account_token_vortlane":"ct-amy"})", QLUser::recordKey());
  QLUser::sharedPlatform().resetForTests();

  // Configured at start: the configuration requests reach the server.
  ASSERT_TRUE(hostkit::RunLoop::main().runUntil([&] { return server.paths().size() >= 2; }, 30));
  EXPECT_EQ(app.text("platformLogin.events[1]"), "INIT_SUCCESS");

  hostkit::TouchDriver finger(*crane2d::EAGLView::sharedEGLView());
  finger.began({{0, 15, 240}});
  finger.ended({{0, 15, 240}});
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
