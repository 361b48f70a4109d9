/*
 * Reads and edits the name and value rows of an existing settings database, with the keychain as a
 * second place for some names. Each operation opens its own connection, prepares one statement
 * with bound values, steps it and closes both on return, so no handle is shared between calls. The
 * database file is never created here: without it, reads find nothing and writes answer false.
 */
#include "platform_sdk/Model/SQLService/SQLService.h"

#include <sqlite3.h>

#include <memory>

#include "hostkit/security/Keychain.h"
#include "hostkit/security/SecretSettings.h"
#include "platform_sdk/Model/QLFileManage/QLFileManage.h"

namespace {

// Callers declare the connection before the statement, so the statement is destroyed first. That
// order matters: sqlite3_close refuses to close a connection that still has unfinalized
// statements.
struct CloseDatabase {
  void operator()(sqlite3* database) const { sqlite3_close(database); }
};
using Connection = std::unique_ptr<sqlite3, CloseDatabase>;

struct Finalize {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

// Answers null when the text does not compile. Values are bound, not pasted into the text, so a
// quote in a name cannot change the statement.
Statement prepare(sqlite3* database, const std::string& text, const std::vector<std::string>& values) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(database, text.c_str(), -1, &raw, nullptr) != SQLITE_OK) return nullptr;
  Statement statement(raw);
  for (size_t i = 0; i < values.size(); ++i) {
    // Parameters count from 1, hence i + 1. SQLITE_TRANSIENT makes SQLite copy the bytes, so the
    // values may be gone by the time the statement is stepped, as the temporary lists passed by
    // callers are.
    sqlite3_bind_text(raw, static_cast<int>(i + 1), values[i].data(), static_cast<int>(values[i].size()),
                      SQLITE_TRANSIENT);
  }
  return statement;
}

std::string columnText(sqlite3_stmt* statement, int column) {
  const unsigned char* text = sqlite3_column_text(statement, column);
  // The length is asked for after the text, so it is that of the UTF-8 form. A NULL column reads
  // as empty text.
  return text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(statement, column)) : "";
}

hostkit::Keychain& keychain() { return hostkit::Keychain::shared(); }

}  // namespace

SQLService& SQLService::sharedInstance() {
  static SQLService service;
  return service;
}

// The caller owns the returned handle and must close it; null means there is no usable database.
sqlite3* SQLService::openDB() {
  if (!QLFileManage::applicationDataFileExistsAtPath(kFileName)) return nullptr;
  sqlite3* database = nullptr;
  std::string path = QLFileManage::getApplicationDataFilePath(kFileName);
  if (sqlite3_open_v2(path.c_str(), &database, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    // SQLite usually sets the handle even when opening fails, so it has to be closed here too.
    sqlite3_close(database);
    return nullptr;
  }
  if (!createList(database)) {
    sqlite3_close(database);
    return nullptr;
  }
  return database;
}

// Runs at every open, which IF NOT EXISTS makes harmless. The primary key is what lets insertKey
// replace a row and makes insertList fail on a name already present.
bool SQLService::createList(sqlite3* database) {
  // The settings service's own schema: one row per name.
  return sqlite3_exec(database,
                      "CREATE TABLE IF NOT EXISTS app_setting (name varchar(64) primary key,value varchar(128))",
                      nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool SQLService::execSQL(const std::string& text, const std::vector<std::string>& values) {
  Connection database(openDB());
  if (!database) return false;
  Statement statement = prepare(database.get(), text, values);
  if (!statement) return false;
  // True means the statement ran to its end, not that a row changed: deleting an unknown name is
  // also true.
  return sqlite3_step(statement.get()) == SQLITE_DONE;
}

// A missing file, a failed prepare and an absent name all give nothing, and the caller cannot tell
// them apart.
std::optional<std::string> SQLService::readRow(const std::string& name) {
  Connection database(openDB());
  if (!database) return std::nullopt;
  Statement statement = prepare(database.get(), "SELECT value FROM app_setting WHERE name = ?", {name});
  if (!statement) return std::nullopt;
  std::optional<std::string> value;
  while (sqlite3_step(statement.get()) == SQLITE_ROW) value = columnText(statement.get(), 0);
  return value;
}

std::optional<std::pair<std::string, std::string>> SQLService::searchList(const std::string& name) {
  // Without the file there is no earlier sign-in to read, keychain or not.
  if (!QLFileManage::applicationDataFileExistsAtPath(kFileName)) return std::nullopt;
  // A row whose value is empty or NULL still counts as found, so the keychain is not asked then.
  std::optional<std::string> row = readRow(name);
  // A row an earlier version left wins, as with the settings service (which
  // moves it on its own next read; this reader writes nothing).
  if (!row && hostkit::SecretSettings::keptInKeychain(name)) {
    const std::string service = hostkit::SecretSettings::keychainService();
    if (keychain().has(service, name)) row = keychain().get(service, name);
  }
  if (!row) return std::nullopt;
  return std::make_pair(name, *row);
}

bool SQLService::deleteKey(const std::string& name) {
  // Without the file nothing is deleted, the keychain item included.
  if (!QLFileManage::applicationDataFileExistsAtPath(kFileName)) return false;
  // The result is kept while the keychain item is removed, so that removal happens even if the
  // delete failed, and the answer speaks for the database alone.
  bool ran = execSQL("DELETE FROM app_setting WHERE name = ?", {name});
  if (hostkit::SecretSettings::keptInKeychain(name))
    keychain().remove(hostkit::SecretSettings::keychainService(), name);
  return ran;
}

bool SQLService::insertList(const SQLDataList& row) {
  // The first field is the name and the second the value; sqlPid is not stored.
  return execSQL("INSERT INTO app_setting (name, value) VALUES (?, ?)", {row.sqlUserName, row.sqlPassword});
}

bool SQLService::insertKey(const std::string& name, const std::string& value) {
  return execSQL("INSERT OR REPLACE INTO app_setting (name, value) VALUES (?, ?)", {name, value});
}

bool SQLService::deleteList(const SQLDataList& list) {
  std::vector<std::string> names;
  // A field counts as given from two characters on. The fields are matched against row names: all
  // three, the first two, or the pid alone. With a user name and a pid but no password, only the
  // pid's row is deleted.
  if (list.sqlUserName.size() > 1 && list.sqlPassword.size() > 1 && list.sqlPid.size() > 1)
    names = {list.sqlUserName, list.sqlPassword, list.sqlPid};
  else if (list.sqlUserName.size() > 1 && list.sqlPassword.size() > 1)
    names = {list.sqlUserName, list.sqlPassword};
  else if (list.sqlPid.size() > 1)
    names = {list.sqlPid};
  else
    return false;
  std::string marks;
  // One mark per name, so two names give "?,?" and the count matches the values bound.
  for (size_t i = 0; i < names.size(); ++i) marks += i ? ",?" : "?";
  return execSQL("DELETE FROM app_setting WHERE name IN (" + marks + ")", names);
}

std::optional<std::vector<SQLDataList>> SQLService::getList() {
  std::vector<SQLDataList> rows;
  Connection database(openDB());
  // No database gives an empty list, while a statement that fails to compile gives nothing;
  // searchListEmail keeps the same distinction.
  if (!database) return rows;
  Statement statement = prepare(database.get(), "SELECT name, value FROM app_setting", {});
  if (!statement) return std::nullopt;
  while (sqlite3_step(statement.get()) == SQLITE_ROW)
    rows.push_back({columnText(statement.get(), 0), columnText(statement.get(), 1), ""});
  return rows;
}

std::optional<std::vector<std::string>> SQLService::searchListEmail(const std::string& first,
                                                                    const std::string& second) {
  std::vector<std::string> values;
  Connection database(openDB());
  if (!database) return values;
  // No order is requested, so the values need not follow the order of the arguments. The same name
  // given twice matches its row once.
  Statement statement =
      prepare(database.get(), "SELECT value FROM app_setting WHERE name = ? OR name = ?", {first, second});
  if (!statement) return std::nullopt;
  while (sqlite3_step(statement.get()) == SQLITE_ROW) values.push_back(columnText(statement.get(), 0));
  return values;
}
