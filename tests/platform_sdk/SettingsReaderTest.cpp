// The settings-database reader: opened only when the file exists, values
// bound, and the password read where the settings service keeps it.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdio>

#include "hostkit/security/Keychain.h"
#include "hostkit/security/SecretSettings.h"
#include "platform_sdk/Model/SQLService/SQLService.h"
#include "platform_sdk/quorlaPlatform.h"
#include "tests/platform_sdk/PlatformFixture.h"

namespace {

using Row = std::pair<std::string, std::string>;

// The tests write the database file and the keychain item directly, then go through the reader and
// look at both stores again. Two static settings outlive a test, the platform name and the shared
// keychain, so tests that change the platform set it back at their end.
class SettingsReader : public PlatformTest {
 protected:
  SQLService& settings = SQLService::sharedInstance();
  // Asks the file system and not SQLite, since opening a missing database by default creates it
  // and would spoil the check.
  bool fileExists() const {
    struct stat info;
    return stat(settingsPath().c_str(), &info) == 0;
  }
};

TEST_F(SettingsReader, MissingFileReadsNothingAndIsNeverCreated) {
  // Under every platform: a keychain item alone is no setting to read or delete.
  const char* platforms[] = {"quorla", "other"};
  for (const char* platform : platforms) {
    SCOPED_TRACE(platform);
    hostkit::SecretSettings::setPlatform(platform);
    hostkit::Keychain::shared().set(kBundleId, "password", "keychain-pw");
    EXPECT_FALSE(settings.searchList("email"));
    EXPECT_FALSE(settings.searchList("password"));
    EXPECT_FALSE(settings.deleteKey("email"));
    EXPECT_FALSE(settings.deleteKey("password"));
    // The keychain is checked after the delete calls, because on "other" the password belongs
    // there and a delete could have reached it even without a database.
    EXPECT_EQ(hostkit::Keychain::shared().get(kBundleId, "password"), "keychain-pw") << "the item stays";
    EXPECT_FALSE(settings.insertKey("email", "x"));
    // The list is still returned when there is no file; it is empty, not absent.
    EXPECT_TRUE(settings.getList()->empty());
    EXPECT_FALSE(fileExists());
  }
  hostkit::Keychain::shared().remove(kBundleId, "password");
  hostkit::SecretSettings::setPlatform(hostkit::SecretSettings::kDefaultPlatform);
}

TEST_F(SettingsReader, FileWithoutTableGetsTheServiceSchema) {
  // SQLite creates a missing file but not a missing directory, so the directory comes first.
  mkdir(scratch.path("Documents").c_str(), 0700);
  sqlite3* db = nullptr;
  sqlite3_open(settingsPath().c_str(), &db);
  // An unrelated table makes this a real database file that lacks the settings table, which is a
  // different case from a missing file.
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
  // Holds both kinds of quote and a statement end, so it would break out of a literal in either
  // quoting style if it were pasted into the SQL text.
  const std::string quoted = "o'brien\"; DROP TABLE app_setting; --@x.cn";
  makeSettings({{"email", quoted}, {"pid", "7"}});
  EXPECT_EQ(settings.searchList("email"), (std::optional<Row>(Row{"email", quoted})));
  EXPECT_TRUE(settings.deleteKey("email"));
  EXPECT_FALSE(settings.searchList("email"));
  // The pid row is still there, which shows that the table survived and that the delete matched
  // one name.
  EXPECT_EQ(settingsRows().size(), 1u);
}

struct PasswordCase {
  const char* platform;
  std::vector<Row> rows;
  const char* keychainItem;  // nullptr: none
  std::optional<std::string> read;
  bool rowStays;  // the table's "password" row after reading
};

TEST_F(SettingsReader, PasswordIsReadWhereTheSettingsServiceKeepsIt) {
  const PasswordCase cases[] = {
      // The default platform keeps every setting in the table; a keychain item is not its.
      {"quorla", {{"password", "table-pw"}}, "keychain-pw", "table-pw", true},
      {"quorla", {{"email", "a@b.cn"}}, "keychain-pw", std::nullopt, false},
      // Elsewhere the keychain item; a row an earlier version left still wins and is not moved here.
      {"other", {{"email", "a@b.cn"}}, "keychain-pw", "keychain-pw", false},
      {"other", {{"password", "old-row"}}, "keychain-pw", "old-row", true},
      {"other", {{"email", "a@b.cn"}}, nullptr, std::nullopt, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.platform) + " " + (c.keychainItem ? c.keychainItem : "-"));
    hostkit::SecretSettings::setPlatform(c.platform);
    // makeSettings adds to a file that is already there, so the file and the keychain item of the
    // previous case are removed first. Otherwise the "table-pw" row of the first case would answer
    // the second, which expects nothing.
    std::remove(settingsPath().c_str());
    hostkit::Keychain::shared().remove(kBundleId, "password");
    makeSettings(c.rows);
    if (c.keychainItem) hostkit::Keychain::shared().set(kBundleId, "password", c.keychainItem);
    const auto read = settings.searchList("password");
    EXPECT_EQ(read ? std::optional<std::string>(read->second) : std::nullopt, c.read);
    EXPECT_EQ(settingsRows().count("password"), c.rowStays ? 1u : 0u) << "the reader writes no row";
    // The keychain answers an absent item with an empty string, so a case without an item expects
    // "". This also shows that reading leaves the item as it was.
    EXPECT_EQ(hostkit::Keychain::shared().get(kBundleId, "password"), c.keychainItem ? c.keychainItem : "");
  }
  hostkit::SecretSettings::setPlatform(hostkit::SecretSettings::kDefaultPlatform);
}

// The row goes on both platforms. The keychain item goes just on "other": if it stayed there, the
// search at the end would fall back to it and still find a password. On "quorla" it may stay,
// because the reader does not look at it.
TEST_F(SettingsReader, DeletingThePasswordClearsWhereItIsKept) {
  const char* platforms[] = {"quorla", "other"};
  for (const char* platform : platforms) {
    SCOPED_TRACE(platform);
    hostkit::SecretSettings::setPlatform(platform);
    const bool keychain = std::string(platform) != "quorla";
    makeSettings({{"password", "table-pw"}});
    hostkit::Keychain::shared().set(kBundleId, "password", "keychain-pw");
    EXPECT_TRUE(settings.deleteKey("password"));
    EXPECT_EQ(settingsRows().count("password"), 0u);
    EXPECT_EQ(hostkit::Keychain::shared().has(kBundleId, "password"), !keychain) << "another platform's item stays";
    EXPECT_FALSE(settings.searchList("password"));
  }
  hostkit::SecretSettings::setPlatform(hostkit::SecretSettings::kDefaultPlatform);
}

// The first call clears the pid row even though email and password have no rows, so absent names
// do not stop it. The second call touches pid alone and leaves email.
TEST_F(SettingsReader, FacadeDeletesTheLegacyRowsAndNothingElse) {
  makeSettings({{"pid", "9"}, {"version", "3"}});
  quorlaPlatform::sharedPlatform()->deleteSetting_email_password_pid();
  EXPECT_EQ(settingsRows(), (std::map<std::string, std::string>{{"version", "3"}}));
  makeSettings({{"pid", "9"}, {"email", "a@b.cn"}});
  quorlaPlatform::sharedPlatform()->deleteSetting_pid();
  // "version" is from the first makeSettings, as the second one added to the same file.
  EXPECT_EQ(settingsRows(), (std::map<std::string, std::string>{{"email", "a@b.cn"}, {"version", "3"}}));
}

TEST_F(SettingsReader, ListingsAndListDeletes) {
  makeSettings({{"email", "a@b.cn"}, {"password", "pw"}, {"pid", "77"}});
  auto values = settings.searchListEmail("email", "pid");
  ASSERT_TRUE(values);
  EXPECT_EQ(values->size(), 2u);
  EXPECT_EQ(settings.getList()->size(), 3u);
  // One-character fields do not count as names, while the three characters of "pid" below do.
  // Empty fields are skipped, so one long enough name suffices.
  EXPECT_FALSE(settings.deleteList({"e", "p", "x"})) << "no field long enough";
  EXPECT_TRUE(settings.deleteList({"", "", "pid"}));
  EXPECT_EQ(settingsRows().count("pid"), 0u);
  EXPECT_TRUE(settings.deleteList({"email", "password", ""}));
  EXPECT_TRUE(settingsRows().empty());
}

}  // namespace
