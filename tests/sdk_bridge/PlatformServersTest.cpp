// The platform's server set named by the bridge's settings.
#include "sdk_bridge/PlatformServers.h"

#include <gtest/gtest.h>

#include <string>

#include "hostkit/foundation/SystemLog.h"
#include "platform_sdk/QLPushNotification.h"
#include "platform_sdk/quorlaPlatform.h"

namespace {

// The release set and push base as the build gives them, put back after each case.
class PlatformServersTest : public ::testing::Test {
 protected:
  // Both accessors hand out references to process-wide values, so these assignments replace what
  // the platform code reads. The cases then compare against known example bases, whatever the
  // build provides.
  void SetUp() override {
    quorlaPlatform::releaseServers() = built_;
    QLPushNotification::releaseServer() = builtPush_;
  }
  // Without this, the addresses one case sets would stay in force for later tests in the same
  // process.
  void TearDown() override {
    quorlaPlatform::releaseServers() = saved_;
    QLPushNotification::releaseServer() = savedPush_;
  }

  // Read while the fixture object is constructed, which GoogleTest does afresh for each case and
  // before SetUp, so the copies are taken before the example bases go in.
  const quorlaPlatform::ServerSet saved_ = quorlaPlatform::releaseServers();
  const std::string savedPush_ = QLPushNotification::releaseServer();
  const quorlaPlatform::ServerSet built_{"https://a.example/", "https://a.example/", "https://s.example/"};
  const std::string builtPush_ = "https://p.example/";
};

TEST_F(PlatformServersTest, NamedBasesReplaceTheBuiltOnesEachEndingInASlash) {
  BridgeSettings settings;
  settings.platformServer = "http://127.0.0.1:8643";
  settings.platformHttpsServer = "https://127.0.0.1:8644/";
  settings.platformServiceServer = "http://127.0.0.1:8645/";
  settings.platformPushServer = "http://127.0.0.1:8646";
  usePlatformServers(settings);
  const quorlaPlatform::ServerSet& servers = quorlaPlatform::releaseServers();
  EXPECT_EQ(servers.serverDomain, "http://127.0.0.1:8643/");
  EXPECT_EQ(servers.httpsServerDomain, "https://127.0.0.1:8644/");
  EXPECT_EQ(servers.serviceCenterServer, "http://127.0.0.1:8645/");
  EXPECT_EQ(QLPushNotification::releaseServer(), "http://127.0.0.1:8646/");
}

TEST_F(PlatformServersTest, UnnamedBasesKeepTheBuiltOnes) {
  usePlatformServers(BridgeSettings());
  const quorlaPlatform::ServerSet& servers = quorlaPlatform::releaseServers();
  EXPECT_EQ(servers.serverDomain, built_.serverDomain);
  EXPECT_EQ(servers.httpsServerDomain, built_.httpsServerDomain);
  EXPECT_EQ(servers.serviceCenterServer, built_.serviceCenterServer);
  EXPECT_EQ(QLPushNotification::releaseServer(), builtPush_);
}

TEST_F(PlatformServersTest, ASignInBaseWithoutTlsIsRefused) {
  hostkit::SystemLogCapture log;
  BridgeSettings settings;
  // Only the scheme differs from the base accepted in the first case. The refusal keeps the built
  // base and logs the name of the setting.
  settings.platformHttpsServer = "http://127.0.0.1:8644/";
  usePlatformServers(settings);
  EXPECT_EQ(quorlaPlatform::releaseServers().httpsServerDomain, built_.httpsServerDomain)
      << "passwords never go to a plain address";
  EXPECT_TRUE(log.contains("platform_https_server is not an https:// address"));
}

}  // namespace
