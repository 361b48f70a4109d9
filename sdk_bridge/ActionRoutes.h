#ifndef SDK_BRIDGE_ACTIONROUTES_H
#define SDK_BRIDGE_ACTIONROUTES_H

#include <optional>
#include <string>

#include "sdk_bridge/BridgeJson.h"

struct ActionRoute {
  std::string component;  // a component style
  std::string action;
};

// Where a request goes, first rule that applies: the "PlatformToolUnify"
// shorthand (to "account"), the bundle's "actionList.plist" (read on every
// call), then the request's own "component" and "action".
std::optional<ActionRoute> routeAction(const BridgeMap& request);

#endif
