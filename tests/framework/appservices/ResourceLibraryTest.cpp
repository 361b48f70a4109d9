/*
 * Checks how a resource name and kind become a file path through rows of a library, and what is
 * logged or shown when they do not. The fixture sets the versions and the external folder, writes
 * the library and launches the service, in that order, since init works from what is already in
 * place. The tests then change a setting or a public field, ask for paths and compare the results,
 * the alerts and the debug log.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/framework/appservices/AppServicesFixture.h"
#include "crane2d/platform/CCFileUtils.h"
#include "framework/base/utils/VLFileUtils.h"

using testsupport::AppServicesTest;
using testsupport::readFile;

namespace {

// A launched service in mode 3 on a library of version 9 with rows of every kind.
class ResourceLibraryTest : public AppServicesTest {
 protected:
  void SetUp() override {
    AppServicesTest::SetUp();
    info()->setValue("packaged_bundle_version", "1");
    info()->setValue("packaged_app_version", "9");
    info()->setValue("external_asset_path", "/external/");
    // A row holds kind, name, url and a number that picks the base folder: 2 the read-only one, 3
    // the external one, 1 and 0 the writeable one. "bundled" appears under two kinds with
    // different urls, so a lookup has to match both kind and name.
    writeBundleReslib("9", {
                               {"asset", "bundled", "img/x.png", "2"},
                               {"asset", "external", "img/x.png", "3"},
                               {"asset", "downloaded", "img/x.png", "1"},
                               {"asset", "other", "img/x.png", "0"},
                               {"asset", "empty url", "", "1"},
                               {"asset", "escape", "../../etc/passwd", "2"},
                               {"asset", "absolute url", "/etc/passwd", "1"},
                               {"asset", "inner escape", "img/../../x", "1"},
                               {"asset", "dots in names", "img/a..b.png", "1"},
                               {"script", "bundled", "scripts/b.lua", "2"},
                           });
    ASSERT_EQ(info()->init(3), 0);
    // Drops whatever init presented, so that the tests count their own alerts.
    hostkit::clearPresentedAlerts();
  }
};

struct LookupCase {
  const char* name;
  const char* kind;
  std::string expected;  // relative to the base named below
  const char* base;      // "readonly", "writeable", "external", "" for a miss
};

TEST_F(ResourceLibraryTest, IsloadPicksTheBaseFolder) {
  const LookupCase cases[] = {
      {"bundled", "asset", "release/img/x.png", "readonly"},
      {"external", "asset", "release/img/x.png", "external"},
      {"downloaded", "asset", "release/img/x.png", "writeable"},
      {"other", "asset", "release/img/x.png", "writeable"},
      {"dots in names", "asset", "release/img/a..b.png", "writeable"},
      {"bundled", "script", "release/scripts/b.lua", "readonly"},
      {"/abs/x", "asset", "/abs/x", "absolute"},
  };
  info()->setValue("disable_asset_alert", "true");
  for (const LookupCase& c : cases) {
    // A base that is none of the three words, such as "absolute", adds no prefix: "/abs/x" is
    // expected back unchanged, without a row for it.
    std::string base = std::string(c.base) == "readonly"    ? info()->readonlyPath
                       : std::string(c.base) == "writeable" ? info()->writeablePath
                       : std::string(c.base) == "external"  ? "/external/"
                                                            : "";
    EXPECT_EQ(info()->getRealFileName(c.name, c.kind), base + c.expected) << c.name << " " << c.kind;
  }
}

TEST_F(ResourceLibraryTest, MissesLogAndAlertUnlessDisabled) {
  // The first two names have no row. The other four have one, but its url is empty, absolute or
  // climbs out of the folder with "..", which must count as a miss too. Dots inside a file name,
  // as in "a..b.png", are accepted by the test above.
  const char* misses[] = {"nothing", "", "empty url", "escape", "absolute url", "inner escape"};
  for (const char* name : misses) {
    hostkit::clearPresentedAlerts();
    EXPECT_EQ(info()->getRealFileName(name, "asset"), "") << name;
    ASSERT_EQ(hostkit::presentedAlerts().size(), 1u) << name;
    EXPECT_EQ(*hostkit::presentedAlerts()[0].title, "错误");
    // rfind with position 0 can match at the start alone, so this tests how the message begins and
    // leaves the rest of the query open.
    EXPECT_EQ(hostkit::presentedAlerts()[0].message->rfind(std::string("资源丢失! [") + name + "]query=SELECT", 0), 0u);
  }
  EXPECT_EQ(info()->getRealFileName("bundled", "script2"), "");

  hostkit::clearPresentedAlerts();
  info()->setValue("disable_asset_alert", "true");
  EXPECT_EQ(info()->getRealFileName("nothing", "asset"), "");
  EXPECT_TRUE(hostkit::presentedAlerts().empty());
  // Turning the alert off does not silence the log. The refusal looked for below was logged by the
  // "escape" lookup in the loop above.
  std::string log = debugLog();
  EXPECT_NE(log.find("[ERROR]failed to get real filename [nothing]"), std::string::npos);
  EXPECT_NE(log.find("[DEBUG]ERROR in getRealFileName: "), std::string::npos);
  EXPECT_NE(log.find("[ERROR]refused resource url outside its folder [../../etc/passwd]"), std::string::npos);
}

TEST_F(ResourceLibraryTest, VersionTextNeverChangesTheQuery) {
  info()->setValue("disable_asset_alert", "true");
  // The first two texts close a double quote and carry on with SQL of their own. Pasted into the
  // query as they are, they could match rows or drop a table, so a plain miss is required.
  for (const char* version : {"9\" WHERE 1=1 --", "9\"; DROP TABLE \"version_9", "x'y", ""}) {
    info()->currentVersion = version;
    EXPECT_EQ(info()->getRealFileName("bundled", "asset"), "") << version;
  }
  // Finding the row again shows that the odd versions left the table intact.
  info()->currentVersion = "9";
  EXPECT_EQ(info()->getRealFileName("bundled", "asset"), info()->readonlyPath + "release/img/x.png");
}

TEST_F(ResourceLibraryTest, SearchOffUsesTheReadOnlyFolder) {
  info()->search_file_from_reslib = false;
  // With the search off no row is needed: the name itself is appended to the read-only folder.
  EXPECT_EQ(info()->getRealFileName("a/b.png", "asset"), info()->readonlyPath + "/a/b.png");
  EXPECT_EQ(info()->getRealFileNameInDevMode("a/b.png"), info()->readonlyPath + "/a/b.png");
}

TEST_F(ResourceLibraryTest, ActualFullPathIsAnAutoreleasedAssetLookup) {
  const char* path = vortlane::VLFileUtils::getActualFullPathFromRelativePath("bundled");
  // The returned text is not freed here, and it is copied into a string so that contents and not
  // addresses are compared.
  EXPECT_EQ(std::string(path), info()->readonlyPath + "release/img/x.png");
}

}  // namespace
