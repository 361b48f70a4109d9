#ifndef SDK_BRIDGE_SCRIPTCALLBACK_H
#define SDK_BRIDGE_SCRIPTCALLBACK_H

#include <string>

// Calls the scripts' global "PlatformToolCallback" with one JSON text and
// returns its integer result (0 without a script host or such a function).
int callPlatformToolCallback(const std::string& json);

#endif
