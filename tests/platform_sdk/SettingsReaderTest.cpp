// The settings-database reader: opened only when the file exists, values
// bound, and the password kept in the keychain where the settings service keeps it.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include "hostkit/security/Keychain.h"
#include "platform_sdk/Model/SQLService/SQLService.h"
#include "platform_sdk/quorlaPlatform.h"
#include "tests/platform_sdk/PlatformFixture.h"

namespace {

using Row = std::pair<std::string, std::string>;

class SettingsReader : public PlatformTest {
 protected:
  SQLService& settings = SQLService::sharedInstance();
  bool fileExists() const {
    struct stat info;
    return stat(settingsPath().c_str(), &info) == 0;
  }
};

TEST_F(SettingsReader, MissingFileReadsNothingAndIsNeverCreated) {
  EXPECT_FALSE(settings.searchList("email"));
  EXPECT_FALSE(settings.deleteKey("email"));
  EXPECT_FALSE(settings.insertKey("email", "x"));
  EXPECT_TRUE(settings.getList()->empty());
  EXPECT_FALSE(fileExists());
}

TEST_F(SettingsReader, FileWithoutTableGetsTheServiceSchema) {
  mkdir(scratch.path("Documents").c_str(), 0700);
  sqlite3* db = nullptr;
  sqlite3_open(settingsPath().c_str(), &db);
  sqlite3_exec(db, "CREATE TABLE other (x)", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  EXPECT_FALSE(settings.searchList("email"));
  // One row per name, as the settings service keeps it.
  EXPECT_TRUE(settings.insertKey("email", "a@b.cn"));
  EXPECT_TRUE(settings.insertKey("email", "c@d.cn"));
  EXPECT_FALSE(settings.insertList({"email", "e@f.cn", ""})) << "a second row of a name is refused";
  EXPECT_EQ(settingsRows(), (std::map<std::string, std::string>{{"email", "c@d.cn"}}));
}

TEST_F(SettingsReader, ValuesAreBoundNeverPasted) {
  const std::string quoted = "o'brien\"; DROP TABLE app_setting; --@x.cn";
  makeSettings({{"email", quoted}, {"pid", "7"}});
  EXPECT_EQ(settings.searchList("email"), (std::optional<Row>(Row{"email", quoted})));
  EXPECT_TRUE(settings.deleteKey("email"));
  EXPECT_FALSE(settings.searchList("email"));
  EXPECT_EQ(settingsRows().size(), 1u);
}

TEST_F(SettingsReader, PasswordLivesInTheKeychain) {
  makeSettings({{"email", "a@b.cn"}, {"password", "old-row"}});
  // A row an earlier version left moves to the keychain once read.
  EXPECT_EQ(settings.searchList("password"), (std::optional<Row>(Row{"password", "old-row"})));
  EXPECT_EQ(settingsRows().count("password"), 0u);
  EXPECT_EQ(hostkit::Keychain::shared().get(kBundleId, "password"), "old-row");
  EXPECT_EQ(settings.searchList("password"), (std::optional<Row>(Row{"password", "old-row"})));
  // Deleting removes both places.
  EXPECT_TRUE(settings.deleteKey("password"));
  EXPECT_FALSE(hostkit::Keychain::shared().has(kBundleId, "password"));
  EXPECT_FALSE(settings.searchList("password"));
}

TEST_F(SettingsReader, FacadeDeletesTheLegacyRowsAndNothingElse) {
  makeSettings({{"pid", "9"}, {"version", "3"}});
  quorlaPlatform::sharedPlatform()->deleteSetting_email_password_pid();
  EXPECT_EQ(settingsRows(), (std::map<std::string, std::string>{{"version", "3"}}));
  makeSettings({{"pid", "9"}, {"email", "a@b.cn"}});
  quorlaPlatform::sharedPlatform()->deleteSetting_pid();
  EXPECT_EQ(settingsRows(), (std::map<std::string, std::string>{{"email", "a@b.cn"}, {"version", "3"}}));
}

TEST_F(SettingsReader, ListingsAndListDeletes) {
  makeSettings({{"email", "a@b.cn"}, {"password", "pw"}, {"pid", "77"}});
  auto values = settings.searchListEmail("email", "pid");
  ASSERT_TRUE(values);
  EXPECT_EQ(values->size(), 2u);
  EXPECT_EQ(settings.getList()->size(), 3u);
  EXPECT_FALSE(settings.deleteList({"e", "p", "x"})) << "no field long enough";
  EXPECT_TRUE(settings.deleteList({"", "", "pid"}));
  EXPECT_EQ(settingsRows().count("pid"), 0u);
  EXPECT_TRUE(settings.deleteList({"email", "password", ""}));
  EXPECT_TRUE(settingsRows().empty());
}

}  // namespace
