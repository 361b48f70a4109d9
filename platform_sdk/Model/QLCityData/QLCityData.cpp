/*
 * Loads a property list of cities into an ordered table and answers lookups by key or by picker
 * row. Lookups by key go through one helper that checks an entry's shape, and lookups by row scan
 * for the key first and then reuse the lookup by key. Nothing is cached, so a change to the table
 * shows at the next call.
 */
#include "platform_sdk/Model/QLCityData/QLCityData.h"

#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform_sdk/Utils/QLUtility.h"

namespace {

using hostkit::PlistValue;

// A value read as an integer, as a number's or a text's integer value gives it.
long long integerValue(const PlistValue& value) {
  // A real loses its fraction (2.9 gives 2), and a text gives its leading digits ("12a" gives 12,
  // "a" gives 0).
  switch (value.type) {
    case PlistValue::Type::Integer: return value.integer;
    case PlistValue::Type::Real: return static_cast<long long>(value.real);
    case PlistValue::Type::Boolean: return value.boolean ? 1 : 0;
    case PlistValue::Type::String: return std::strtoll(value.text.c_str(), nullptr, 10);
    default: return 0;
  }
}

}  // namespace

QLCityData::QLCityData() {
  std::ifstream file(QLUtility::frameworkBundle() + "/AddressList.plist", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // A file that did not open has its fail bit set and passes neither test, so the table stays
  // empty.
  if (file.good() || file.eof()) cityInfo = readCityInfo(bytes.data(), bytes.size());
}

QLCityData::CityInfo QLCityData::readCityInfo(const void* bytes, std::size_t size) {
  PlistValue root;
  if (size == 0 || !hostkit::readPropertyList(bytes, size, root) || root.type != PlistValue::Type::Dictionary)
    return {};
  CityInfo table;
  for (auto& [key, value] : root.entries) {
    bool replaced = false;
    // A linear search instead of a map, to keep the file's order: keys a, b, a end as a with its
    // last value, then b.
    for (auto& kept : table) {
      if (kept.first == key) {
        kept.second = value;
        replaced = true;
        break;
      }
    }
    if (!replaced) table.emplace_back(key, value);
  }
  return table;
}

const PlistValue* QLCityData::entry(const std::string& key) const {
  for (const auto& [name, value] : cityInfo) {
    if (name != key) continue;
    // Callers index items[0] and items[1] without a check of their own, relying on the size tested
    // here.
    return value.type == PlistValue::Type::Array && value.items.size() == 2 ? &value : nullptr;
  }
  return nullptr;
}

std::optional<std::string> QLCityData::cityForKey(const std::string& key) const {
  const PlistValue* found = entry(key);
  if (!found || found->items[0].type != PlistValue::Type::String) return std::nullopt;
  return found->items[0].text;
}

long long QLCityData::cityOrder(const std::string& key) const {
  const PlistValue* found = entry(key);
  if (!found) return 0;
  const long long order = integerValue(found->items[1]);
  // Order 1 becomes row 0. The smallest value is returned as it is, because subtracting 1 from it
  // would overflow.
  return order == LLONG_MIN ? order : order - 1;
}

std::optional<std::string> QLCityData::cityForOrder(long long row) const {
  const std::optional<std::string> key = cityKeyForOrder(row);
  return key ? cityForKey(*key) : std::nullopt;
}

std::optional<std::string> QLCityData::cityKeyForOrder(long long row) const {
  // When two cities share an order, the earlier one in the table wins.
  for (const auto& entry : cityInfo)
    if (cityOrder(entry.first) == row) return entry.first;
  return std::nullopt;
}
