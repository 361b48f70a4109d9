#ifndef PLATFORM_SDK_MODEL_QLCITYDATA_QLCITYDATA_H
#define PLATFORM_SDK_MODEL_QLCITYDATA_QLCITYDATA_H

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "hostkit/foundation/PropertyList.h"

// The table of places of residence from the SDK bundle's "AddressList.plist":
// city key -> [display name, display order from 1]. A picker row is the
// order minus 1. Keys keep the file's order, which is the order lookups by
// row walk them in. Main thread only.
class QLCityData {
 public:
  using CityInfo = std::vector<std::pair<std::string, hostkit::PlistValue>>;

  // Loads the bundle's table; a missing or unreadable file leaves it empty.
  QLCityData();
  explicit QLCityData(CityInfo cityInfo) : cityInfo(std::move(cityInfo)) {}
  // The table in a property list's bytes: empty unless its root is a
  // dictionary; a key met again keeps its first place and its last value.
  static CityInfo readCityInfo(const void* bytes, std::size_t size);

  std::optional<std::string> cityForKey(const std::string& key) const;
  long long cityOrder(const std::string& key) const;
  std::optional<std::string> cityForOrder(long long row) const;
  std::optional<std::string> cityKeyForOrder(long long row) const;
  std::size_t cityCount() const { return cityInfo.size(); }

  CityInfo cityInfo;

 private:
  // The entry of the key when it is an array of two elements.
  const hostkit::PlistValue* entry(const std::string& key) const;
};

#endif
