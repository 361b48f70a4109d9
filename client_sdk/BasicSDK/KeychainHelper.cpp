/*
 * Reads and writes single keychain items through the shared hostkit keychain, holding nothing
 * itself. The overload with a default builds on the other two calls: it looks the item up first
 * and writes only when none is found.
 */
#include "client_sdk/BasicSDK/KeychainHelper.h"

#include "hostkit/security/Keychain.h"

std::optional<std::string> KeychainHelper::getValueForService(const std::string& service, const std::string& account) {
  hostkit::Keychain& keychain = hostkit::Keychain::shared();
  if (!keychain.has(service, account)) return std::nullopt;
  return keychain.get(service, account);
}

std::string KeychainHelper::getValueForService(const std::string& service, const std::string& account,
                                               const std::string& defaultValue) {
  if (auto stored = getValueForService(service, account)) return *stored;
  // The result is ignored: if the write fails, the caller still gets the default, and the next
  // call finds no item and tries again.
  setValue(defaultValue, service, account);
  return defaultValue;
}

bool KeychainHelper::setValue(const std::string& value, const std::string& service, const std::string& account) {
  return hostkit::Keychain::shared().set(service, account, value);
}
