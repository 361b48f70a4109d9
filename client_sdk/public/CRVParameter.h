#ifndef CLIENT_SDK_PUBLIC_CRVPARAMETER_H
#define CLIENT_SDK_PUBLIC_CRVPARAMETER_H

#include <string>

#include "client_sdk/utils/CRVJson.h"

// The framework's configuration, read from crvList.plist. `appkey` is the
// signing secret: it is never logged or shown.
class CRVParameter {
 public:
  static CRVParameter& currentParameter();

  std::string accountComponent;  // "ACCOUNT_COMPONENT"
  std::string adStatComponent;   // "ADSTAT_COMPONENT", comma-separated
  std::string shareComponent;    // "SHARE_COMPONENT"
  std::string crashComponent;    // "CRASH_COMPONENT"
  std::string pushComponent;     // "PUSH_COMPONENT"
  std::string appid;             // "APP_ID"
  std::string appkey;            // "APP_KEY"
  std::string UrlBindPhone;      // "URL_BIND_PHONE"
  std::string urlInit;           // "URL_INIT"

  // Reads the configuration file into the fields; missing keys leave them empty.
  void initData();
  static CRVDict getDataFromCrvPlist();

  // Empties every field (tests).
  void resetForTests() { *this = CRVParameter(); }

 private:
  CRVParameter() = default;
};

#endif
