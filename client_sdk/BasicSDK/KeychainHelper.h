#ifndef CLIENT_SDK_BASICSDK_KEYCHAINHELPER_H
#define CLIENT_SDK_BASICSDK_KEYCHAINHELPER_H

#include <optional>
#include <string>

// Generic-password items of the keychain, by service and account.
class KeychainHelper {
 public:
  static std::optional<std::string> getValueForService(const std::string& service, const std::string& account);
  // The stored value; when there is none, `defaultValue` is stored (if it
  // can be) and returned.
  static std::string getValueForService(const std::string& service, const std::string& account,
                                        const std::string& defaultValue);
  // False when the keychain could not keep the value.
  static bool setValue(const std::string& value, const std::string& service, const std::string& account);
};

#endif
