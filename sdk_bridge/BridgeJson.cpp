#include "sdk_bridge/BridgeJson.h"

#include <regex>

std::optional<BridgeMap> parseBridgeObject(const std::string& text) {
  BridgeMap parsed = BridgeMap::parse(text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
  return parsed;
}

std::string bridgeJsonText(const BridgeMap& map) {
  return map.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string bridgeText(const BridgeMap& map, const std::string& key) {
  if (!map.is_object()) return "";
  auto it = map.find(key);
  if (it == map.end() || !it->is_string()) return "";
  return it->get<std::string>();
}

std::string blankJsonValues(const std::string& text, std::initializer_list<const char*> keys) {
  std::string copy = text;
  for (const char* key : keys) {
    // The quoted key, a colon, then one value: a string (escapes kept
    // inside it) or a bare token up to the next separator.
    std::regex member(std::string("(\"") + key + "\"\\s*:\\s*)(\"(?:[^\"\\\\]|\\\\.)*\"|[^,}\\]\\s]+)",
                      std::regex::icase);
    copy = std::regex_replace(copy, member, "$1\"\"");
  }
  return copy;
}
