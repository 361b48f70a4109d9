/*
 * Keeps two SQLite databases, one of settings and one that maps resource names to files, and moves
 * secret settings from the first to the keychain. At launch init opens the settings database,
 * compares the packaged bundle version with the stored one, lets firstRunCopy replace the library
 * when needed, picks the mode and opens the library last. Afterwards getAppSetting and
 * setAppSetting choose between table and keychain by the setting's name, and getRealFileName turns
 * a resource name into a path through the current version's table. They share the two handles,
 * where null means closed.
 */
#include <sqlite3.h>

#include <cstdio>
#include <string>
#include <vector>

#include "crane2d/platform/CCCommon.h"
#include "framework/base/utils/VLFileUtils.h"
#include "framework/head/AppInformation.h"
#include "hostkit/security/SecretSettings.h"

// Appended directly to readonlyPath to give firstRunCopy its source.
const char kReslibInBundle[] = "release/214/1992mansfortunesareaccordingtohispains";

namespace {

// Opens the file into `db`, closing what it held first; null when it cannot be opened.
bool openDatabase(sqlite3*& db, const std::string& path) {
  if (db) sqlite3_close(db);
  db = nullptr;
  if (sqlite3_open(path.c_str(), &db) == SQLITE_OK) return true;
  // SQLite usually hands back a handle even when the open fails, so it has to be closed here too.
  sqlite3_close(db);
  db = nullptr;
  return false;
}

// A table or column name as an SQL identifier: double-quoted, quotes doubled.
std::string quotedIdentifier(const std::string& name) {
  // Identifiers cannot be bound as parameters, so the name has to go into the query text; a"b
  // becomes "a""b".
  std::string quoted = "\"";
  for (char c : name) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

// Like execute_sqlite3, with every value bound rather than written into the text.
int executeBound(sqlite3* db, const char* sql, const std::vector<std::string>& values) {
  sqlite3_stmt* statement = nullptr;
  int result = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (result != SQLITE_OK) return result;
  for (size_t i = 0; i < values.size(); ++i) {
    // Parameters count from 1, so values[0] fills the first question mark; SQLITE_TRANSIENT makes
    // SQLite take its own copy of the bytes.
    sqlite3_bind_text(statement, static_cast<int>(i + 1), values[i].data(), static_cast<int>(values[i].size()),
                      SQLITE_TRANSIENT);
  }
  // One step completes a statement that yields no rows; success is then SQLITE_DONE, not
  // SQLITE_OK.
  result = sqlite3_step(statement);
  if (result != SQLITE_DONE) std::printf("ERROR in execute_sqlite3: %s\n", sqlite3_errmsg(db));
  // A statement left unfinalized would make sqlite3_close refuse to close the database.
  sqlite3_finalize(statement);
  return result;
}

// A url from the library is a path below its base folder: relative, with no "..".
bool staysInsideBase(const std::string& url) {
  if (url.empty() || url[0] == '/') return false;
  size_t start = 0;
  // The bound includes size(): "a/" ends with start at 2 and an empty last part, which passes.
  // Only a whole part counts, so "a..b/c" passes while "a/../b" is refused.
  while (start <= url.size()) {
    size_t slash = url.find('/', start);
    std::string part = url.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (part == "..") return false;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return true;
}

bool isAccountSetting(const std::string& name) { return name == "email" || name == "password" || name == "pid"; }

}  // namespace

// Runs only the first statement in the text and expects no rows: a SELECT that yields one would be
// printed as an error. A failed prepare returns its code without printing.
int AppInformation::execute_sqlite3(sqlite3* db, const char* statementText) {
  sqlite3_stmt* statement = nullptr;
  int result = sqlite3_prepare_v2(db, statementText, -1, &statement, nullptr);
  if (result != SQLITE_OK) return result;
  result = sqlite3_step(statement);
  if (result != SQLITE_DONE) std::printf("ERROR in execute_sqlite3: %s\n", sqlite3_errmsg(db));
  sqlite3_finalize(statement);
  return result;
}

// For "a/b/c.db" the folder "a/b" is created first; a destination with no slash, or only a leading
// one, skips that step. Returns -1 when the folder step fails, otherwise the copy's own result, of
// which firstRunCopy takes 0 as success.
int AppInformation::CreateFolderAndCopyFile(const std::string& source, const std::string& destination) {
  size_t slash = destination.rfind('/');
  if (slash != std::string::npos && slash > 0) {
    std::string folder = destination.substr(0, slash);
    if (vortlane::VLFileUtils::createDirectoryIfNotExits(folder.c_str()) != 0) return -1;
  }
  return vortlane::VLFileUtils::copyFile(source.c_str(), destination.c_str(), 1);
}

void AppInformation::closeDatabases() {
  if (m_pSettingDb) sqlite3_close(m_pSettingDb);
  if (m_pReslibDb) sqlite3_close(m_pReslibDb);
  // Nulled so that later setting reads answer setting_not_exists, writes are dropped and a second
  // call does nothing.
  m_pSettingDb = nullptr;
  m_pReslibDb = nullptr;
}

bool AppInformation::openSettingDatabase() { return openDatabase(m_pSettingDb, settingFilename); }

bool AppInformation::openReslibDatabase() { return openDatabase(m_pReslibDb, reslibFilename); }

std::string AppInformation::getAppSetting(const std::string& name) {
  if (hostkit::SecretSettings::keptInKeychain(name)) return getSecretSetting(name);
  return readSettingRow(name);
}

bool AppInformation::keepsSecretsInKeychain() { return hostkit::SecretSettings::platformUsesKeychain(); }

// The keychain's value; a row left in the settings database by an earlier
// version moves to the keychain on this first read.
std::string AppInformation::getSecretSetting(const std::string& name) {
  // The table is looked at first, so a leftover row overwrites what the keychain holds under that
  // name before the row is deleted.
  std::string stored = readSettingRow(name);
  if (stored != setting_not_exists) {
    setPersistentSetting(name, stored);
    if (m_pSettingDb) executeBound(m_pSettingDb, "DELETE FROM app_setting WHERE name = ?", {name});
  }
  std::string value = getPersistentSetting(name);
  // An empty keychain value counts as missing, unlike an empty row in the table, which
  // readSettingRow returns as "".
  return value.empty() ? setting_not_exists : value;
}

std::string AppInformation::readSettingRow(const std::string& name) {
  if (!m_pSettingDb) return setting_not_exists;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(m_pSettingDb, "SELECT value FROM app_setting WHERE name = ?", -1, &statement, nullptr) !=
      SQLITE_OK) {
    // Also the normal answer on a fresh install: init reads "BundleVersion" before firstRunCopy
    // has created the table, so the prepare fails.
    return setting_not_exists;
  }
  sqlite3_bind_text(statement, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
  std::string value = setting_not_exists;
  if (sqlite3_step(statement) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(statement, 0);
    // A NULL column reads as "", distinct from a missing row; the explicit length keeps any
    // embedded zero bytes.
    value = text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(statement, 0)) : "";
  }
  sqlite3_finalize(statement);
  return value;
}

void AppInformation::setAppSetting(const std::string& name, const std::string& value) {
  // While the settings database is closed nothing is stored, not even a value meant for the
  // keychain.
  if (!m_pSettingDb) return;
  // Account settings that still belong in the table are written to both places, which lets
  // firstRunCopy refill the table from the keychain.
  bool mirrored = keepsSecretsInKeychain() && isAccountSetting(name);
  // A password is kept only in the keychain, never in the settings database
  // (with the "quorla" platform nothing goes to the keychain: the database
  // keeps it, as for every other setting).
  if (hostkit::SecretSettings::keptInKeychain(name)) {
    setPersistentSetting(name, value);
    return;
  }
  // REPLACE relies on name being the table's primary key: a second write of a name overwrites its
  // row instead of adding one.
  executeBound(m_pSettingDb, "INSERT OR REPLACE INTO app_setting (name, value) VALUES (?, ?)", {name, value});
  if (mirrored) setPersistentSetting(name, value);
}

std::string AppInformation::getRealFileNameInDevMode(const std::string& name) { return readonlyPath + "/" + name; }

std::string AppInformation::getRealFileName(const std::string& name, const std::string& kind) {
  // Development mode skips the library altogether, so even a name starting with "/" gets
  // readonlyPath put before it.
  if (!search_file_from_reslib) return getRealFileNameInDevMode(name);
  if (!name.empty() && name[0] == '/') return name;

  // Each version has its own table: version 1.2 reads "version_1.2", which is a valid table name
  // only because it is quoted.
  std::string query = "SELECT url, isload FROM " + quotedIdentifier("version_" + currentVersion) +
                      " WHERE type = ? AND filename = ?";
  std::string url;
  int isload = 0;
  bool found = false;
  sqlite3_stmt* statement = nullptr;
  if (m_pReslibDb && sqlite3_prepare_v2(m_pReslibDb, query.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
    sqlite3_bind_text(statement, 1, kind.data(), static_cast<int>(kind.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(statement, 2, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(statement) == SQLITE_ROW) {
      found = true;
      const unsigned char* text = sqlite3_column_text(statement, 0);
      if (text) url.assign(reinterpret_cast<const char*>(text), sqlite3_column_bytes(statement, 0));
      isload = sqlite3_column_int(statement, 1);
    }
  }
  // Still null when the library is closed or the prepare failed, which sqlite3_finalize accepts.
  sqlite3_finalize(statement);
  std::string error = m_pReslibDb ? sqlite3_errmsg(m_pReslibDb) : "resource library is not open";
  if (!found) log(1, "ERROR in getRealFileName: %s", error.c_str());

  if (found && !url.empty() && !staysInsideBase(url)) {
    log(4, "refused resource url outside its folder [%s]", url.c_str());
    // Cleared so that a refused url takes the same path as a missing resource below.
    url.clear();
  }
  if (!found || url.empty()) {
    log(4, "failed to get real filename [%s]", name.c_str());
    // The setting silences only the message box; the log entry and the empty result stay the same.
    if (getValue("disable_asset_alert") != "true") {
      std::string message = "资源丢失! [" + name + "]" + "query=" + query + "  error = " + error;
      crane2d::CCMessageBox(message.c_str(), "错误");
    }
    return "";
  }

  std::string base = isload == 3 ? getValue("external_asset_path") : isload == 2 ? readonlyPath : writeablePath;
  // No slash is added after the base, so it must end in one: isload 2 with url "img/a.png" gives
  // readonlyPath followed by "release/img/a.png".
  return base + "release/" + url;
}

void AppInformation::firstRunCopy() {
  std::string source = readonlyPath + kReslibInBundle;
  // The library is reopened by init afterwards; close it so the copy replaces it cleanly.
  if (m_pReslibDb) {
    sqlite3_close(m_pReslibDb);
    m_pReslibDb = nullptr;
  }
  bool copied = CreateFolderAndCopyFile(source, reslibFilename) == 0;
  log(1, "copy reslib\nsrc: %s\ndest: %s", source.c_str(), reslibFilename.c_str());
  if (!copied) log(4, "copy reslib failed\nsrc: %s\ndest: %s", source.c_str(), reslibFilename.c_str());

  // Must come before the setAppSetting calls below, which need the table; after an upgrade the
  // existing table and its rows are kept.
  execute_sqlite3(m_pSettingDb,
                  "CREATE TABLE if not exists app_setting (name varchar(64) primary key,value varchar(128))");
  // Versions are recorded only for a library that is really in place, so a failed copy is retried next launch.
  if (copied) {
    setAppSetting("BundleVersion", getValue("packaged_bundle_version"));
    setAppSetting("version", getValue("packaged_app_version"));
  }

  if (app_platform == "appstore" && keepsSecretsInKeychain()) {
    // A new settings table starts without account rows, so they are refilled from the keychain
    // where it has them.
    std::string pid = getPersistentSetting("pid");
    if (!pid.empty()) setAppSetting("pid", pid);
    std::string email = getPersistentSetting("email");
    std::string password = getPersistentSetting("password");
    // The password stays in the keychain; only the e-mail goes to the settings database.
    if (!email.empty() && !password.empty()) setAppSetting("email", email);
  }
}

int AppInformation::init(int requestedMode) {
  // Tested before openReslibDatabase, since opening through SQLite can create a missing file and
  // would hide a first run.
  is_first_run_after_install = vortlane::VLFileUtils::fileExists(reslibFilename.c_str(), -1, nullptr) == -4;
  log(1, "first run after install %d", is_first_run_after_install ? 1 : 0);

  if (!openSettingDatabase()) {
    crane2d::CCMessageBox("Can't open setting database!", "ERROR");
    return -1;
  }
  log(1, "setting database: %s", settingFilename.c_str());

  std::string storedBundleVersion = getAppSetting("BundleVersion");
  std::string packagedAppVersion = getValue("packaged_app_version");
  std::string packagedBundleVersion = getValue("packaged_bundle_version");
  log(1, "APP_VERSION: %s", packagedAppVersion.c_str());
  log(1, "BUNDLE_VERSION: %s", packagedBundleVersion.c_str());
  log(1, "BUNDLE_VERSION in setting db: %s", storedBundleVersion.c_str());

  // Any difference counts, a downgrade included: stored "214" against packaged "215" triggers the
  // copy, and so does a value that was never stored.
  is_first_run_after_upgrade = packagedBundleVersion != storedBundleVersion;
  if (is_first_run_after_install || is_first_run_after_upgrade) firstRunCopy();

  // Read only now because firstRunCopy may just have written it.
  std::string version = getAppSetting("version");
  log(1, "APP_VERSION in setting db: %s", version.c_str());
  if (version.empty() || version == "dev") {
    setCurrentMode(1, "dev");
  } else {
    setCurrentMode(requestedMode, version);
  }

  init_platform();
  // Opened last so that the handle refers to the file firstRunCopy put in place; on failure the
  // mode and platform values are already set.
  return openReslibDatabase() ? 0 : -1;
}
