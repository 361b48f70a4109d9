#ifndef PLATFORM_SDK_MODEL_SQLSERVICE_SQLDATALIST_H
#define PLATFORM_SDK_MODEL_SQLSERVICE_SQLDATALIST_H

#include <string>

// An earlier sign-in (e-mail, password, pid), or one settings row as name
// and value in the first two fields.
struct SQLDataList {
  std::string sqlUserName;
  std::string sqlPassword;
  std::string sqlPid;
};

#endif
