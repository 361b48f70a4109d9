/*
 * Builds a list of key and value pairs in insertion order, widening numbers before they are
 * stored.
 */
#include "Classes/VLToNSDictionary.h"

VLToNSDictionary* VLToNSDictionary::create() {
  auto* map = new VLToNSDictionary();
  map->autorelease();
  return map;
}

void VLToNSDictionary::setObject(const std::string& key, const std::string& value) { store(key, value); }
void VLToNSDictionary::setObject(const std::string& key, int value) { store(key, static_cast<long long>(value)); }
void VLToNSDictionary::setObject(const std::string& key, float value) { store(key, static_cast<double>(value)); }

void VLToNSDictionary::store(const std::string& key, hostkit::AnalyticsValue value) {
  // Each setter passes through this search, which keeps keys unique: a, b, then a again gives two
  // entries, not three.
  for (auto& entry : m_properties)
    if (entry.first == key) {
      entry.second = std::move(value);
      return;
    }
  m_properties.emplace_back(key, std::move(value));
}
