/*
 * Copies texts from the configuration dictionary into one process-wide object, whose fields stay
 * empty until initData runs.
 */
#include "client_sdk/public/CRVParameter.h"

#include "client_sdk/utils/CRVPlist.h"

CRVParameter& CRVParameter::currentParameter() {
  static CRVParameter* parameter = new CRVParameter();  // lives for the process
  return *parameter;
}

CRVDict CRVParameter::getDataFromCrvPlist() { return crvReadConfigurationFile(); }

void CRVParameter::initData() {
  const CRVDict data = getDataFromCrvPlist();
  // Pairs each member with its plist key, so a new field needs only a row here to be read.
  const std::pair<std::string CRVParameter::*, const char*> keys[] = {
      {&CRVParameter::accountComponent, "ACCOUNT_COMPONENT"},
      {&CRVParameter::adStatComponent, "ADSTAT_COMPONENT"},
      {&CRVParameter::shareComponent, "SHARE_COMPONENT"},
      {&CRVParameter::crashComponent, "CRASH_COMPONENT"},
      {&CRVParameter::pushComponent, "PUSH_COMPONENT"},
      {&CRVParameter::appid, "APP_ID"},
      {&CRVParameter::appkey, "APP_KEY"},
      {&CRVParameter::UrlBindPhone, "URL_BIND_PHONE"},
      {&CRVParameter::urlInit, "URL_INIT"},
  };
  // Every row is assigned on each call, so nothing from an earlier read remains.
  for (const auto& key : keys) this->*key.first = crvText(data, key.second);
}
