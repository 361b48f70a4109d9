#ifndef HOSTKIT_FOUNDATION_USERDEFAULTS_H
#define HOSTKIT_FOUNDATION_USERDEFAULTS_H

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace hostkit {

// The platform's user defaults (not the engine's XML ones): small typed
// values by key, kept in "UserDefaults.json" beside the writable folder's
// contents and written at once on every change (atomically, owner-only).
// Main thread only.
class UserDefaults {
 public:
  static UserDefaults& standard();

  std::optional<std::string> stringForKey(const std::string& key) const;
  long long integerForKey(const std::string& key) const;  // 0 when absent or not a number
  bool boolForKey(const std::string& key) const;          // false when absent
  void setString(const std::string& key, const std::string& value);
  void setInteger(const std::string& key, long long value);
  void setBool(const std::string& key, bool value);
  void removeObjectForKey(const std::string& key);

  // Reads the file again (tests; a changed writable folder).
  void reload();

 private:
  UserDefaults() { reload(); }
  void save() const;
  std::string path() const;

  nlohmann::ordered_json values_ = nlohmann::ordered_json::object();
};

}  // namespace hostkit

#endif
