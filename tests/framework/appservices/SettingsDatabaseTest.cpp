/*
 * Checks how the service launches on its settings database: copying the library, recording
 * versions, choosing the mode, keeping secrets and reporting SQL failures. init opens the
 * database, compares the packaged bundle version with the recorded one and copies the library when
 * they differ. A later launch is imitated by resetting the service, setting the packaged values
 * again and calling init on the files left behind. Since some settings live in the keychain, tests
 * also read the database directly to see where a value lies.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "hostkit/foundation/SystemLog.h"
#include "hostkit/security/Keychain.h"
#include "hostkit/security/SecretSettings.h"
#include "tests/framework/appservices/AppServicesFixture.h"

using testsupport::AppServicesTest;
using testsupport::readFile;
using testsupport::runSql;
using testsupport::writeFile;

namespace {

// Location of the packaged library below the bundle folder, used to compare the copy with its
// source and to remove that source.
const char kReslibName[] = "release/214/1992mansfortunesareaccordingtohispains";

// Counts rows of the settings database's table with that name, read directly.
int countRows(const std::string& database, const std::string& name) {
  sqlite3* db = nullptr;
  if (sqlite3_open(database.c_str(), &db) != SQLITE_OK) return -1;
  sqlite3_stmt* statement = nullptr;
  // Stays -1 when the query fails, so that an unreadable table is not taken for one without the
  // row.
  int count = -1;
  if (sqlite3_prepare_v2(db, "SELECT count(*) FROM app_setting WHERE name = ?", -1, &statement, nullptr) == SQLITE_OK) {
    sqlite3_bind_text(statement, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(statement) == SQLITE_ROW) count = sqlite3_column_int(statement, 0);
  }
  // The statement has to be finalized before the connection closes, or sqlite3_close refuses with
  // SQLITE_BUSY. Finalizing a null statement does nothing, so a failed prepare needs no branch.
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return count;
}

class LaunchTest : public AppServicesTest {
 protected:
  // init is left to the tests, so that they can change files before the first launch.
  void SetUp() override {
    AppServicesTest::SetUp();
    info()->setValue("packaged_bundle_version", "100");
    info()->setValue("packaged_app_version", "5");
    writeBundleReslib("5", {{"script", "main", "scripts/main.lua", "2"}});
  }
};

TEST_F(AppServicesTest, SettingsBeforeInitAreMissing) {
  // The marker text "_not_exists_" tells a missing setting from one stored as an empty string.
  EXPECT_EQ(info()->getAppSetting("version"), "_not_exists_");
  info()->setAppSetting("version", "1");  // nothing: the database is closed
  EXPECT_EQ(info()->getAppSetting("version"), "_not_exists_");
}

TEST_F(LaunchTest, FirstRunCopiesTheLibraryAndRecordsVersions) {
  ASSERT_EQ(info()->init(3), 0);
  EXPECT_TRUE(info()->is_first_run_after_install);
  EXPECT_TRUE(info()->is_first_run_after_upgrade);
  EXPECT_EQ(readFile(info()->reslibFilename), readFile(bundlePath() + "/" + kReslibName));
  EXPECT_EQ(info()->getAppSetting("BundleVersion"), "100");
  EXPECT_EQ(info()->getAppSetting("version"), "5");
  EXPECT_EQ(info()->mode, 3);
  EXPECT_EQ(info()->currentVersion, "5");
  EXPECT_EQ(info()->getAppSetting("missing"), "_not_exists_");
  EXPECT_EQ(info()->getRealFileName("main", "script"), bundlePath() + "/release/scripts/main.lua");

  std::string log = debugLog();
  EXPECT_NE(log.find("[DEBUG]first run after install 1"), std::string::npos);
  EXPECT_NE(log.find("[DEBUG]copy reslib\nsrc: " + bundlePath() + "/" + kReslibName), std::string::npos);
  EXPECT_NE(log.find("[DEBUG]mode[3] version[5]"), std::string::npos);
}

TEST_F(LaunchTest, SameBundleCopiesNothingNewBundleCopiesAgain) {
  ASSERT_EQ(info()->init(3), 0);
  // Mark the copy so a second copy would show.
  runSql(info()->reslibFilename, "CREATE TABLE marker (x);");

  // Imitates a restart: the files on disk stay, while the packaged values have to be set again.
  info()->resetForTests();
  info()->setValue("packaged_bundle_version", "100");
  info()->setValue("packaged_app_version", "5");
  ASSERT_EQ(info()->init(3), 0);
  // The recorded bundle version 100 equals the packaged one, so this is neither an install nor an
  // upgrade, and the marker table survives in the copy.
  EXPECT_FALSE(info()->is_first_run_after_install);
  EXPECT_FALSE(info()->is_first_run_after_upgrade);
  EXPECT_NE(readFile(info()->reslibFilename), readFile(bundlePath() + "/" + kReslibName));

  info()->resetForTests();
  // 101 differs from the recorded 100, so the library is copied over the marked file and both
  // versions are recorded anew.
  info()->setValue("packaged_bundle_version", "101");
  info()->setValue("packaged_app_version", "6");
  ASSERT_EQ(info()->init(3), 0);
  EXPECT_TRUE(info()->is_first_run_after_upgrade);
  EXPECT_EQ(readFile(info()->reslibFilename), readFile(bundlePath() + "/" + kReslibName));
  EXPECT_EQ(info()->getAppSetting("BundleVersion"), "101");
  EXPECT_EQ(info()->getAppSetting("version"), "6");
}

TEST_F(LaunchTest, DevOrEmptyVersionForcesModeOne) {
  for (const char* stored : {"dev", ""}) {
    info()->resetForTests();
    info()->setValue("packaged_bundle_version", "100");
    info()->setValue("packaged_app_version", "5");
    ASSERT_EQ(info()->init(3), 0);
    // Overwrites the version that the first launch recorded. The bundle version stays at 100, so
    // the second launch does not see an upgrade and reads this value instead of replacing it.
    info()->setAppSetting("version", stored);
    info()->resetForTests();
    info()->setValue("packaged_bundle_version", "100");
    ASSERT_EQ(info()->init(3), 0);
    // Mode 3 was asked for, but the stored version wins. An empty version is treated like "dev",
    // and lookups in the library are switched off.
    EXPECT_EQ(info()->mode, 1) << stored;
    EXPECT_EQ(info()->currentVersion, "dev");
    EXPECT_FALSE(info()->search_file_from_reslib);
  }
}

TEST_F(LaunchTest, FailedLibraryCopyIsReportedAndRetried) {
  // Without its source the copy has to fail.
  std::filesystem::remove(bundlePath() + "/" + kReslibName);
  hostkit::SystemLogCapture systemLog;
  info()->init(3);
  EXPECT_TRUE(systemLog.contains("Error: "));
  EXPECT_NE(debugLog().find("[ERROR]copy reslib failed"), std::string::npos);
  // No versions recorded, so the next launch copies again.
  EXPECT_EQ(info()->getAppSetting("BundleVersion"), "_not_exists_");

  writeBundleReslib("5", {{"script", "main", "scripts/main.lua", "2"}});
  // The same bundle version is packaged again. It counts as an upgrade because the failed launch
  // recorded none.
  info()->resetForTests();
  info()->setValue("packaged_bundle_version", "100");
  info()->setValue("packaged_app_version", "5");
  ASSERT_EQ(info()->init(3), 0);
  EXPECT_TRUE(info()->is_first_run_after_upgrade);
  EXPECT_EQ(info()->getAppSetting("BundleVersion"), "100");
  EXPECT_EQ(info()->getRealFileName("main", "script"), bundlePath() + "/release/scripts/main.lua");
}

TEST_F(AppServicesTest, UnopenableSettingsDatabaseStopsInit) {
  writeFile(documentsPath() + "/plain-file", "x");
  info()->settingFilename = documentsPath() + "/plain-file/setting";  // its folder is a file
  EXPECT_EQ(info()->init(3), -1);
  ASSERT_EQ(hostkit::presentedAlerts().size(), 1u);
  EXPECT_EQ(*hostkit::presentedAlerts()[0].message, "Can't open setting database!");
  EXPECT_EQ(*hostkit::presentedAlerts()[0].title, "ERROR");
  // device_id still being empty shows that init returned before its later steps, and the mode
  // stays 1 although 3 was asked for.
  EXPECT_EQ(info()->getValue("device_id"), "");  // nothing further was done
  EXPECT_EQ(info()->mode, 1);
}

TEST_F(LaunchTest, ValuesWithQuotesAreStoredAsGiven) {
  ASSERT_EQ(info()->init(3), 0);
  const std::string tricky[] = {"it's", "\"quoted\"", "x'); DROP TABLE app_setting; --", "", "名前"};
  for (const std::string& text : tricky) {
    // The text goes into the name as well as the value, so neither may be pasted into the SQL. An
    // empty value must read back as empty and not as "_not_exists_".
    info()->setAppSetting("name " + text, text);
    EXPECT_EQ(info()->getAppSetting("name " + text), text);
  }
  // The version row is still there, so the DROP TABLE text was stored and not executed.
  EXPECT_EQ(info()->getAppSetting("version"), "5");
}

TEST_F(LaunchTest, PasswordsLiveInTheKeychainAndReadBack) {
  ASSERT_EQ(info()->init(3), 0);
  // With the "quorla" platform nothing goes to the keychain.
  info()->setAppSetting("password", "quorla-pw");
  info()->setAppSetting("email", "a@b.c");
  // A value missing from the keychain reads as an empty string, unlike a missing setting in the
  // database.
  EXPECT_EQ(info()->getPersistentSetting("password"), "");
  EXPECT_EQ(info()->getPersistentSetting("email"), "");
  EXPECT_EQ(info()->getAppSetting("password"), "quorla-pw");
  EXPECT_EQ(countRows(info()->settingFilename, "email"), 1);

  // Elsewhere the password lives in the keychain only; a row an earlier
  // version left in the database moves there on first read.
  info()->setValue("APP_SDK_PLATFORM", "other");
  EXPECT_TRUE(hostkit::SecretSettings::keptInKeychain("password")) << "the platform SDK's reader follows the same rule";
  // This read has a side effect: it finds the old row, moves the value to the keychain and deletes
  // the row. The row count below therefore has to come after it.
  EXPECT_EQ(info()->getAppSetting("password"), "quorla-pw");
  EXPECT_EQ(countRows(info()->settingFilename, "password"), 0);
  EXPECT_EQ(info()->getPersistentSetting("password"), "quorla-pw");
  // Writing replaces the keychain value and must not bring the database row back.
  info()->setAppSetting("password", "hunter2");
  EXPECT_EQ(countRows(info()->settingFilename, "password"), 0);
  EXPECT_EQ(info()->getPersistentSetting("password"), "hunter2");
  EXPECT_EQ(info()->getAppSetting("password"), "hunter2");

  // Writing pid reaches the keychain as well, which is where the restore on a first run takes it
  // from.
  info()->setAppSetting("pid", "77");
  EXPECT_EQ(info()->getPersistentSetting("pid"), "77");
  EXPECT_EQ(info()->getAppSetting("pid"), "77");
}

TEST_F(AppServicesTest, KeychainRestoreOnFirstRun) {
  // Filling the keychain before init imitates values that outlived an earlier installation, while
  // the database is still new.
  info()->setPersistentSetting("pid", "42");
  info()->setPersistentSetting("email", "me@example.org");
  info()->setPersistentSetting("password", "pw");
  info()->app_platform = "appstore";
  info()->setValue("APP_SDK_PLATFORM", "other");
  info()->setValue("packaged_bundle_version", "1");
  info()->setValue("packaged_app_version", "1");
  writeBundleReslib("1", {});
  ASSERT_EQ(info()->init(3), 0);
  EXPECT_EQ(info()->getAppSetting("pid"), "42");
  EXPECT_EQ(info()->getAppSetting("email"), "me@example.org");
  // The password is not copied into the database by the restore, in line with the rule for this
  // platform.
  EXPECT_EQ(countRows(info()->settingFilename, "password"), 0);
}

TEST_F(AppServicesTest, NoKeychainRestoreOutsideTheAppStore) {
  info()->setPersistentSetting("pid", "42");
  // With another app_platform the restore is skipped, although the keychain holds a pid as in the
  // test above.
  info()->app_platform = "ios37";
  info()->setValue("APP_SDK_PLATFORM", "other");
  info()->setValue("packaged_bundle_version", "1");
  writeBundleReslib("1", {});
  ASSERT_EQ(info()->init(3), 0);
  // The pid is still in the keychain, so this also shows that reading the setting does not fall
  // back on it.
  EXPECT_EQ(info()->getAppSetting("pid"), "_not_exists_");
}

TEST_F(AppServicesTest, ExecuteSqliteReportsFailures) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
  // Success is SQLITE_DONE, the result of stepping a statement to its end, and not SQLITE_OK.
  // Callers must compare with that value.
  EXPECT_EQ(AppInformation::execute_sqlite3(db, "CREATE TABLE t (x unique)"), SQLITE_DONE);
  EXPECT_EQ(AppInformation::execute_sqlite3(db, "INSERT INTO t VALUES (1)"), SQLITE_DONE);
  testing::internal::CaptureStdout();
  // The column is unique, so a second 1 is refused when the statement runs, and the message is
  // printed to standard output.
  EXPECT_EQ(AppInformation::execute_sqlite3(db, "INSERT INTO t VALUES (1)"), SQLITE_CONSTRAINT);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "ERROR in execute_sqlite3: UNIQUE constraint failed: t.x\n");
  testing::internal::CaptureStdout();
  // A syntax error shows up when the statement is prepared. The code is returned, but nothing is
  // printed.
  EXPECT_EQ(AppInformation::execute_sqlite3(db, "NOT SQL"), SQLITE_ERROR);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  sqlite3_close(db);
}

}  // namespace
