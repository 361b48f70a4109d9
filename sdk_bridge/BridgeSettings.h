#ifndef SDK_BRIDGE_BRIDGESETTINGS_H
#define SDK_BRIDGE_BRIDGESETTINGS_H

#include <string>

// The build settings of the bridge and the native services, read from "bridge_settings.json" in the
// resource folder (members override the defaults; the hosts' defaults are
// settings of the build). The keys are secrets of the build: they are handed
// to their clients and never logged.
struct BridgeSettings {
  BridgeSettings();

  std::string crashReportingApiKey;  // 40 lower-case hex digits
  std::string chatAppId;             // "wx" and 16 lower-case hex digits
  std::string platformAppId = "10110";
  std::string componentList = "TessaryComponentQUORLA,TessaryComponentCRASHLYTICS,TessaryComponentWEIXIN";
  std::string appStoreLookupUrl;  // the lookup service, no trailing slash
  std::string appStoreRatingsHost;
  std::string analyticsUrl;
  std::string microblogApiUrl;  // request paths are relative to it
  std::string microblogAuthorizeUrl;
  std::string microblogTokenUrl;
  std::string microblogRedirectUri;
  // The platform's server set the bridge configures it with; each ends in "/",
  // and an empty one keeps the build's base.
  std::string platformServer;
  std::string platformHttpsServer;  // https:// only: sign-ins and passwords go there
  std::string platformServiceServer;
  std::string platformPushServer;

  // The settings of the resource folder; defaults where the file or a member
  // is missing or unreadable.
  static BridgeSettings load();
};

#endif
