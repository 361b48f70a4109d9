#ifndef SDK_BRIDGE_BRIDGEJSON_H
#define SDK_BRIDGE_BRIDGEJSON_H

#include <initializer_list>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// A JSON object that keeps its keys in insertion order, as the bridge's
// requests, messages and events do.
using BridgeMap = nlohmann::ordered_json;

// The request text as a JSON object; nullopt when it is no JSON or no object.
std::optional<BridgeMap> parseBridgeObject(const std::string& text);

// Compact JSON text of the map, invalid UTF-8 replaced rather than thrown.
std::string bridgeJsonText(const BridgeMap& map);

// A text member of the map; "" when absent. Other values read as ""
// (a number or object where a text belongs is not a text).
std::string bridgeText(const BridgeMap& map, const std::string& key);

// A log copy of a JSON text whose members named by `keys` (case-insensitive,
// whatever the spacing around the colon) have their values emptied.
std::string blankJsonValues(const std::string& text, std::initializer_list<const char*> keys);

#endif
