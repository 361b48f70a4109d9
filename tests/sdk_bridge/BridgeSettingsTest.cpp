// The hosts the bridge reaches are settings of the build, which the resource
// folder's "bridge_settings.json" overrides at run time.
#include "sdk_bridge/BridgeSettings.h"

#include <gtest/gtest.h>

#include "hostkit/foundation/Bundle.h"
#include "tests/support/hostkit/ScratchFolder.h"

namespace {

// Loads the settings twice from one scratch folder, first without the file and then with it, so
// both results come from the same path. The second load sees the new file without any reset, so
// the values may not be kept from the first call.
TEST(BridgeSettingsTest, HostsDefaultToTheBuildsSettingsAndTheFileOverridesThem) {
  testsupport::ScratchFolder folder;
  const std::string before = hostkit::Bundle::mainBundle().resourcePath();
  hostkit::Bundle::mainBundle().setResourcePath(folder.path("res"));
  const BridgeSettings defaults = BridgeSettings::load();
  EXPECT_EQ(defaults.appStoreLookupUrl, BUILD_APP_STORE_LOOKUP_URL);
  EXPECT_EQ(defaults.appStoreRatingsHost, BUILD_APP_STORE_RATINGS_HOST);
  EXPECT_EQ(defaults.analyticsUrl, BUILD_ANALYTICS_URL);
  EXPECT_EQ(defaults.microblogApiUrl, BUILD_MICROBLOG_API_URL);
  EXPECT_EQ(defaults.microblogAuthorizeUrl, BUILD_MICROBLOG_AUTHORIZE_URL);
  EXPECT_EQ(defaults.microblogTokenUrl, BUILD_MICROBLOG_TOKEN_URL);
  EXPECT_EQ(defaults.microblogRedirectUri, BUILD_MICROBLOG_REDIRECT_URI);

  folder.write("res/bridge_settings.json", R"({"analytics_url": "https://stats.test/batch"})");
  const BridgeSettings file = BridgeSettings::load();
  EXPECT_EQ(file.analyticsUrl, "https://stats.test/batch");
  EXPECT_EQ(file.microblogApiUrl, BUILD_MICROBLOG_API_URL) << "a member the file leaves out keeps its default";
  // The bundle is shared by the whole process and this test has no fixture to restore it, so the
  // old path is put back by hand.
  hostkit::Bundle::mainBundle().setResourcePath(before);
}

}  // namespace
