#ifndef TESTS_SAMPLES_SAMPLEPLATFORM_H
#define TESTS_SAMPLES_SAMPLEPLATFORM_H

// The sample against the local platform server, with amy signed in before.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "hostkit/app/RunLoop.h"
#include "hostkit/security/Keychain.h"
#include "platform_sdk/Model/Keychain/QLKeyChain.h"
#include "platform_sdk/Model/User/QLUser.h"
#include "tests/support/hostkit/ScratchFolder.h"
#include "tests/support/ios/LaunchFixture.h"
#include "tests/support/ios/SampleTour.h"
#include "tests/support/platform_sdk/PlatformServer.h"

namespace testsupport {

// Opens the tour's platform login scene, which configures the platform, and
// waits until the configuration requests reached the server.
inline void openPlatformLogin(LaunchFixture& app, PlatformServer& server) {
  app.stepFrames(1);
  tour::open(app, tour::Stop::PlatformLoginAndUserCentre);
  ASSERT_TRUE(hostkit::RunLoop::main().runUntil([&] { return server.paths().size() >= 2; }, 30));
}

// Launches the sample with the stored cookie token of `name` (amy unless
// given) in a keychain of its own and opens its platform login scene.
inline void launchWithStoredLogin(LaunchFixture& app, PlatformServer& server, ScratchFolder& keychain,
                                  const std::string& name = "amy") {
  ASSERT_TRUE(server.started());
  server.seed(
      {{"accounts", {{name, {{"password", "pw"}, {"cookie_token", "ct-" + name}, {"mobile", "13800000000"}}}}}});
  hostkit::Keychain::shared().setStorePath(keychain.path("keychain.plist"));
  app.launch();
  const nlohmann::json record = {
      {"user_id_vortlane", "3"}, {"username_vortlane", name}, {"account_token_vortlane", "ct-" + name}};
  QLKeyChain::saveDataKeyChain(record.dump(), QLUser::recordKey());
  QLUser::sharedPlatform().resetForTests();
  openPlatformLogin(app, server);
}

// Launches the sample for a returning player whose token is gone (the name
// alone is stored, so the login screen shows) and opens its platform login
// scene. The server is seeded before the launch.
inline void launchWithNameOnly(LaunchFixture& app, PlatformServer& server, ScratchFolder& keychain) {
  ASSERT_TRUE(server.started());
  hostkit::Keychain::shared().setStorePath(keychain.path("keychain.plist"));
  app.launch();
  QLKeyChain::saveDataKeyChain(R"({"user_id_vortlane":"3","username_vortlane":"amy"})", QLUser::recordKey());
  QLUser::sharedPlatform().resetForTests();
  openPlatformLogin(app, server);
}

}  // namespace testsupport

#endif
