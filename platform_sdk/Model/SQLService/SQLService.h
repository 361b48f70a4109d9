#ifndef PLATFORM_SDK_MODEL_SQLSERVICE_SQLSERVICE_H
#define PLATFORM_SDK_MODEL_SQLSERVICE_SQLSERVICE_H

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform_sdk/Model/SQLService/SQLDataList.h"

struct sqlite3;

// The application's settings database "setting" in the Documents folder,
// table app_setting (name primary key, value). It is opened only when the
// file already exists, one connection per operation; every name and value
// is a bound parameter. A setting the settings service keeps in the
// keychain (hostkit::SecretSettings) is read from there. Main thread only.
class SQLService {
 public:
  static constexpr const char* kFileName = "setting";

  static SQLService& sharedInstance();

  // The name and its value, or nothing when absent or unusable.
  std::optional<std::pair<std::string, std::string>> searchList(const std::string& name);
  // Deletes the rows of the name (and its keychain item, where it has one).
  bool deleteKey(const std::string& name);
  bool execSQL(const std::string& statement, const std::vector<std::string>& values);
  bool insertList(const SQLDataList& row);
  bool insertKey(const std::string& name, const std::string& value);
  bool deleteList(const SQLDataList& list);
  std::optional<std::vector<SQLDataList>> getList();
  std::optional<std::vector<std::string>> searchListEmail(const std::string& first, const std::string& second);

 private:
  SQLService() = default;
  // An open connection with the table in place, or null.
  sqlite3* openDB();
  static bool createList(sqlite3* database);
  std::optional<std::string> readRow(const std::string& name);
};

#endif
