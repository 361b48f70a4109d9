#ifndef SDK_BRIDGE_PLATFORMSERVERS_H
#define SDK_BRIDGE_PLATFORMSERVERS_H

#include "sdk_bridge/BridgeSettings.h"

// Points the platform's release server set and push-event base (the set the
// bridge configures it with) at the bases the settings name. A base without
// its trailing "/" gets one; a sign-in base that is not https:// is refused
// with a log line and the build's base kept.
void usePlatformServers(const BridgeSettings& settings);

#endif
