// The sample's platform login reports push action 1 with the player's pid to
// the local platform server, once the push client and the token are known.
#include <gtest/gtest.h>

#include <set>

#include "hostkit/app/RunLoop.h"
#include "hostkit/security/Keychain.h"
#include "hostkit/services/PushClient.h"
#include "platform_sdk/Model/Keychain/QLKeyChain.h"
#include "platform_sdk/Model/User/QLUser.h"
#include "tests/samples/SamplePlatform.h"
#include "tests/samples/SampleTextures.h"
#include "tests/support/hostkit/ScratchFolder.h"
#include "tests/support/ios/LaunchFixture.h"
#include "tests/support/platform_sdk/PlatformServer.h"

using testsupport::LaunchFixture;

namespace {

TEST(HelloSamplePlatformPush, LoginSendsPushActionOne) {
  LaunchFixture app("iphone-retina", SHELL_SOURCE_DIR "/samples/hello");
  testsupport::PlatformServer server;
  ASSERT_TRUE(server.started());
  // The cookie token here must equal the one in the keychain record below, since the silent login
  // is matched to the account by it.
  server.seed({{"accounts", {{"amy", {{"password", "pw"}, {"cookie_token", "ct-amy"}, {"mobile", "13800000000"}}}}},
               {"push", {{"taglist", nlohmann::json::array({"vip"})}}}});
  testsupport::ScratchFolder keychain("shell-sample-push-keychain");
  // The store is pointed at the scratch folder before the launch and before the record is saved,
  // so both use the same file.
  hostkit::Keychain::shared().setStorePath(keychain.path("keychain.plist"));
  app.launch();
  // The device token and the push client's registration are both in place before the login, which
  // is what sets off the report.
  app.controller().didRegisterForRemoteNotificationsWithDeviceToken("<0a1b2c3d>");
  hostkit::PushClient::shared().logIn("reg-sample");
  // Writes the record of an earlier login by hand. It has to be there before the user object is
  // reset and the scene opened, so that the login finds amy's token.
  QLKeyChain::saveDataKeyChain(
      R"({"user_id_vortlane":"3","username_vortlane":"amy","account_token_vortlane":"ct-amy"})", QLUser::recordKey());
  QLUser::sharedPlatform().resetForTests();
  ASSERT_NO_FATAL_FAILURE(testsupport::openPlatformLogin(app, server));

  testsupport::tour::tap(testsupport::tour::kPlatformLogin);
  // Stays null until a matching request is seen, which is what ends the wait.
  nlohmann::json event;
  ASSERT_TRUE(hostkit::RunLoop::main().runUntil(
      [&] {
        // There is no break, so the last matching request wins if there are several. An entry
        // without a path counts as an empty one and is passed over.
        for (const auto& entry : server.requests())
          if (entry.value("path", "") == "service/clientActionSend") event = entry;
        return !event.is_null();
      },
      30));
  // The seed gives no pid, so it is read back from the server's state instead of being written
  // into the test.
  const std::string pid = server.control("state")["accounts"]["amy"]["pid"];
  // Compares the whole list, so an extra, missing or reordered part fails. With three elements in
  // each part, the JSON library reads the braces as arrays and not as an object's key and value
  // pairs.
  EXPECT_EQ(event["parts"], (nlohmann::json{{"action", "1", nullptr}, {"pid", pid, nullptr}}));
  // The server's tags reach the push client.
  ASSERT_TRUE(
      hostkit::RunLoop::main().runUntil([] { return !hostkit::PushClient::shared().tagRequests().empty(); }, 30));
  EXPECT_EQ(hostkit::PushClient::shared().tagRequests()[0].tags, std::set<std::string>{"vip"});
  // The keychain is shared and outlives this test, so it must not keep the path into the scratch
  // folder.
  hostkit::Keychain::shared().setStorePath("");
  freeSampleTextures(app);
}

}  // namespace
