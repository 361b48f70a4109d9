#ifndef TESTS_SAMPLES_SAMPLEPLATFORM_H
#define TESTS_SAMPLES_SAMPLEPLATFORM_H

// The sample against the local platform server, with amy signed in before.
#include <gtest/gtest.h>

#include "crane2d/platform/ios/EAGLView.h"
#include "hostkit/app/RunLoop.h"
#include "hostkit/security/Keychain.h"
#include "hostkit/ui/InputDriver.h"
#include "platform_sdk/Model/Keychain/QLKeyChain.h"
#include "platform_sdk/Model/User/QLUser.h"
#include "tests/support/hostkit/ScratchFolder.h"
#include "tests/support/ios/LaunchFixture.h"
#include "tests/support/platform_sdk/PlatformServer.h"

namespace testsupport {

// Launches the sample with amy's stored cookie token in a keychain of its own
// and waits until its start-up configuration requests reached the server.
inline void launchWithStoredLogin(LaunchFixture& app, PlatformServer& server, ScratchFolder& keychain) {
  ASSERT_TRUE(server.started());
  server.seed({{"accounts", {{"amy", {{"password", "pw"}, {"cookie_token", "ct-amy"}, {"mobile", "13800000000"}}}}}});
  hostkit::Keychain::shared().setStorePath(keychain.path("keychain.plist"));
  app.launch();
  QLKeyChain::saveDataKeyChain(
      R"({"user_id_vortlane":"3","username_vortlane":"amy","account_token_vortlane":"ct-amy"})", QLUser::recordKey());
  QLUser::sharedPlatform().resetForTests();
  ASSERT_TRUE(hostkit::RunLoop::main().runUntil([&] { return server.paths().size() >= 2; }, 30));
}

// One finger taps the GL view at (x, y) in points.
inline void tapAt(double x, double y) {
  hostkit::TouchDriver finger(*crane2d::EAGLView::sharedEGLView());
  finger.began({{0, x, y}});
  finger.ended({{0, x, y}});
}

}  // namespace testsupport

#endif
