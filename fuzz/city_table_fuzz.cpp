// The residence table reader on arbitrary bytes, then every lookup over it.
#include <cstddef>
#include <cstdint>

#include "platform_sdk/Model/QLCityData/QLCityData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QLCityData cities(QLCityData::readCityInfo(data, size));
  for (const auto& entry : cities.cityInfo) {
    cities.cityForKey(entry.first);
    const long long row = cities.cityOrder(entry.first);
    // A row found by key leads back to a key of that row.
    const auto key = cities.cityKeyForOrder(row);
    if (!key || cities.cityOrder(*key) != row) __builtin_trap();
    cities.cityForOrder(row);
  }
  cities.cityForOrder(-1);
  return 0;
}
