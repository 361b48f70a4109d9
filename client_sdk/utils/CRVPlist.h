#ifndef CLIENT_SDK_UTILS_CRVPLIST_H
#define CLIENT_SDK_UTILS_CRVPLIST_H

#include "client_sdk/utils/CRVJson.h"

// The framework's configuration file "crvList.plist" of the resource bundle
// "CRVResourse.bundle" as a dictionary; an empty one when the file is
// missing or unreadable.
CRVDict crvReadConfigurationFile();
// The configuration as a log may show it: the signing key "APP_KEY" blanked.
std::string urlData(const CRVDict& configuration);

#endif
