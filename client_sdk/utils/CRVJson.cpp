/*
 * Reads loosely typed JSON dictionaries with fallbacks. crvMember treats a map that is not an
 * object, an absent key and a null value alike, and crvText and crvInteger build on it to yield ""
 * or 0.
 */
#include "client_sdk/utils/CRVJson.h"

#include <cstdlib>

#include "hostkit/foundation/IntegerRange.h"

std::string crvTextOf(const CRVDict& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_null()) return "";
  return crvJsonText(value);
}

const CRVDict* crvMember(const CRVDict& map, const std::string& key) {
  if (!map.is_object()) return nullptr;
  auto found = map.find(key);
  if (found == map.end() || found->is_null()) return nullptr;
  return &*found;
}

std::string crvText(const CRVDict& map, const std::string& key) {
  const CRVDict* value = crvMember(map, key);
  return value ? crvTextOf(*value) : "";
}

long long crvInteger(const CRVDict& map, const std::string& key) {
  const CRVDict* value = crvMember(map, key);
  if (!value) return 0;
  if (value->is_number()) return *hostkit::clampedJsonInteger<long long>(*value);
  if (value->is_boolean()) return value->get<bool>() ? 1 : 0;
  // strtoll stops at the first character that does not fit: "12px" gives 12, "abc" gives 0, and an
  // overlong number saturates.
  if (value->is_string()) return std::strtoll(value->get<std::string>().c_str(), nullptr, 10);
  return 0;
}

std::string crvJsonText(const CRVDict& value) {
  return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
