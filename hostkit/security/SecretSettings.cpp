/*
 * Decides whether a setting belongs in the keychain, from one process-wide platform string that
 * starts at the default and can be replaced.
 */
#include "hostkit/security/SecretSettings.h"

#include "hostkit/foundation/Bundle.h"

namespace hostkit {

namespace {

std::string& configuredPlatform() {
  static std::string platform = SecretSettings::kDefaultPlatform;
  return platform;
}

}  // namespace

void SecretSettings::setPlatform(const std::string& platform) { configuredPlatform() = platform; }

std::string SecretSettings::platform() { return configuredPlatform(); }

bool SecretSettings::platformUsesKeychain() { return configuredPlatform() != kDefaultPlatform; }

// With the default platform this is false for every name; with another, true for "password" alone.
bool SecretSettings::keptInKeychain(const std::string& name) { return name == "password" && platformUsesKeychain(); }

std::string SecretSettings::keychainService() { return Bundle::mainBundle().infoValue("CFBundleIdentifier"); }

}  // namespace hostkit
