// What each configuration asks the server: the device reconciliation, then
// the game configuration and its logo.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "hostkit/foundation/UserDefaults.h"
#include "platform_sdk/Model/User/QLUser.h"
#include "platform_sdk/quorlaPlatform.h"
#include "tests/platform_sdk/PlatformFixture.h"
#include "tests/support/hostkit/Files.h"
#include "tests/support/platform_sdk/PlatformServer.h"

namespace {

// Runs the platform against a local server that logs requests. The server is a member, so it is
// constructed before SetUp runs and can be checked there.
class ConfigurationFetch : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    ASSERT_TRUE(server.started());
  }
  // Gives the value of the first form part with this name. A missing part gives a marker text
  // instead of an error, so the comparison in the test fails with a readable message.
  std::string part(const nlohmann::json& request, const std::string& name) {
    for (const auto& p : request["parts"])
      if (p[0] == name) return p[1];
    return "(absent)";
  }
  std::string logoPath() const { return scratch.path("Documents/quorlaLogo10110.png"); }
  testsupport::PlatformServer server;
  // The one shared platform object, so its flags outlive a single test.
  quorlaPlatform& platform = *quorlaPlatform::sharedPlatform();
};

TEST_F(ConfigurationFetch, FirstLaunchReconcilesTheDeviceThenFetchesConfigurationAndLogo) {
  configure(true, 2);
  auto requests = server.requests();
  // Stops here on a wrong count, since the lines below index the first three requests.
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0]["path"], "api/update-device");
  // No record is stored yet, so the vendor identifier goes as the old id and the advertising
  // identifier as the new one.
  EXPECT_EQ(part(requests[0], "old_device"), "VE000000-1111-2222-3333-444444444444");
  EXPECT_EQ(part(requests[0], "new_device"), "AD000000-1111-2222-3333-444444444444");
  EXPECT_EQ(requests[1]["path"], "api/game-config");
  EXPECT_EQ(part(requests[1], "appid"), "10110");
  EXPECT_EQ(requests[2]["path"], "logo.png");
  // The header fields went with every account request.
  for (int i = 0; i < 2; ++i) {
    std::map<std::string, std::string> fields;
    for (const auto& h : requests[i]["headers"]) fields[h[0]] = h[1];
    EXPECT_EQ(fields["appid"], "10110");
    EXPECT_EQ(fields["sdk_version"], "D1.0.5");
    EXPECT_EQ(fields["language"], "s-cn");
    // The device field carries JSON text, so it is parsed and compared as a dictionary, not as a
    // string.
    EXPECT_EQ(QLDict::parse(fields["device"]), platform.deviceInfo);
    EXPECT_EQ(fields.count("Cookie"), 0u);
  }
  EXPECT_EQ(QLUser::sharedPlatform().deviceId, "AD000000-1111-2222-3333-444444444444");
  EXPECT_EQ(storedRecord()["device_id"], "AD000000-1111-2222-3333-444444444444");
  // A PNG file starts with one non-text byte followed by "PNG", hence the three characters from
  // index 1.
  EXPECT_EQ(testsupport::readFile(logoPath()).substr(1, 3), "PNG");
  EXPECT_EQ(hostkit::UserDefaults::standard().stringForKey("quorlaCurrentLogoUrl"), server.plainBase() + "logo.png");
  EXPECT_EQ(posted("QLGet_logo").size(), 1u);
  EXPECT_FALSE(platform.isGettingLogo);
  EXPECT_FALSE(platform.isTrueRegister);

  // Configured again: the device is known, the logo current.
  server.control("clear_log");
  configure(true, 2);
  EXPECT_EQ(server.paths(), std::vector<std::string>{"api/game-config"});
}

TEST_F(ConfigurationFetch, ChangedDeviceSendsTheStoredIdAndAcceptsNinetyEight) {
  storeRecord({{"device_id", "OLD-ID"}});
  // The server already knows the new id, which leads to result 98 instead of plain success; the
  // client must take over the new id all the same.
  server.seed({{"devices", {"AD000000-1111-2222-3333-444444444444"}}});
  configure(false, 2);
  auto requests = server.requests();
  ASSERT_GE(requests.size(), 2u);
  EXPECT_EQ(part(requests[0], "old_device"), "OLD-ID");
  EXPECT_EQ(QLUser::sharedPlatform().deviceId, "AD000000-1111-2222-3333-444444444444") << "98 is accepted too";
}

TEST_F(ConfigurationFetch, RefusedUpdateKeepsTheIdAndStillFetchesConfiguration) {
  storeRecord({{"device_id", "OLD-ID"}});
  server.force("api/update-device", {{"result", "5"}});
  // The forced configuration holds no data and so no logo address, which is why the request list
  // ends at game-config.
  server.force("api/game-config", {{"result", "1"}, {"data", nlohmann::json::object()}});
  configure(false, 2);
  EXPECT_EQ(server.paths(), (std::vector<std::string>{"api/update-device", "api/game-config"}));
  EXPECT_EQ(QLUser::sharedPlatform().deviceId, "OLD-ID");
}

TEST_F(ConfigurationFetch, CheckStatusTwoSetsTrueRegistrationWhateverTheResult) {
  // The result is a failure code, yet check_status in the same answer still has to be read.
  server.seed({{"game", {{"check_status", 2}, {"result", "3"}}}});
  configure(false, 2);
  EXPECT_TRUE(platform.isTrueRegister);
  EXPECT_FALSE(platform.currentLogoUrl);
  EXPECT_EQ(server.paths().back(), "api/game-config");
}

TEST_F(ConfigurationFetch, LogoIsFetchedOnlyFromTheWeb) {
  // The address names a local file. No logo request may go out, the busy flag must not stay set,
  // and nothing may be written to the logo path.
  server.seed({{"game", {{"logo_url", "file:///etc/passwd"}}}});
  configure(false, 2);
  EXPECT_EQ(server.paths().back(), "api/game-config");
  EXPECT_FALSE(platform.isGettingLogo);
  struct stat info;
  // stat returns 0 only if it finds the file, so a nonzero result means no logo was saved.
  EXPECT_NE(stat(logoPath().c_str(), &info), 0);
}

TEST_F(ConfigurationFetch, FailedLogoDownloadPostsNothing) {
  server.force("logo.png", {{"drop", true}});
  configure(false, 2);
  EXPECT_TRUE(posted("QLGet_logo").empty());
  EXPECT_FALSE(platform.isGettingLogo);
  // The address is stored only with a finished download. If it were stored here, the next
  // configuration would take the missing logo for current.
  EXPECT_FALSE(hostkit::UserDefaults::standard().stringForKey("quorlaCurrentLogoUrl"));
}

}  // namespace
