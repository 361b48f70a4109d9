#ifndef HOSTKIT_SECURITY_SECRETSETTINGS_H
#define HOSTKIT_SECURITY_SECRETSETTINGS_H

#include <string>

namespace hostkit {

// Where the application's settings keep a secret. The settings service and
// the platform SDK's reader both ask here, so a password is read where it
// was written: with the "quorla" account platform (the default) every
// setting stays in the settings table; with any other platform "password"
// lives only in the keychain item (service: the bundle identifier, account:
// the setting's name). Main thread only.
class SecretSettings {
 public:
  static constexpr const char* kDefaultPlatform = "quorla";

  // The account platform the application is configured for.
  static void setPlatform(const std::string& platform);
  static std::string platform();

  // Whether account settings are kept in the keychain (any platform but the default).
  static bool platformUsesKeychain();
  // Whether the setting's value lives in the keychain rather than the table.
  static bool keptInKeychain(const std::string& name);
  // The keychain service the items are kept under.
  static std::string keychainService();
};

}  // namespace hostkit

#endif
