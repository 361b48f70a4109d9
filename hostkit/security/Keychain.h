#ifndef HOSTKIT_SECURITY_KEYCHAIN_H
#define HOSTKIT_SECURITY_KEYCHAIN_H

#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace hostkit {

// Generic-password items (service, account) -> value, kept in one file under
// the writable folder that only its owner may read or write (mode 0600).
// Values never reach a log.
class Keychain {
 public:
  static Keychain& shared();

  // "" when the item is absent.
  std::string get(const std::string& service, const std::string& account);
  bool has(const std::string& service, const std::string& account);
  // False when the store file could not be written (the item is still kept in memory).
  bool set(const std::string& service, const std::string& account, const std::string& value);
  bool remove(const std::string& service, const std::string& account);

  // The store file; by default "keychain.plist" in the bundle's Documents folder.
  std::string storePath();
  // Points the store at another file and forgets what was loaded (tests).
  void setStorePath(const std::string& path);

 private:
  Keychain() = default;
  void loadLocked();
  bool saveLocked();

  std::mutex mutex_;
  std::string path_;
  bool loaded_ = false;
  std::map<std::pair<std::string, std::string>, std::string> items_;
};

}  // namespace hostkit

#endif
