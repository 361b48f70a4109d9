#ifndef SDK_BRIDGE_BRIDGESETTINGS_H
#define SDK_BRIDGE_BRIDGESETTINGS_H

#include <string>

// The bridge's build settings, read from "bridge_settings.json" in the
// resource folder (members override the defaults). The keys are secrets of
// the build: they are handed to their clients and never logged.
struct BridgeSettings {
  std::string crashReportingApiKey;  // 40 lower-case hex digits
  std::string chatAppId;             // "wx" and 16 lower-case hex digits
  std::string platformAppId = "10110";
  std::string componentList = "TessaryComponentQUORLA,TessaryComponentCRASHLYTICS,TessaryComponentWEIXIN";

  // The settings of the resource folder; defaults where the file or a member
  // is missing or unreadable.
  static BridgeSettings load();
};

#endif
