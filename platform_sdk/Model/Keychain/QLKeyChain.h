#ifndef PLATFORM_SDK_MODEL_KEYCHAIN_QLKEYCHAIN_H
#define PLATFORM_SDK_MODEL_KEYCHAIN_QLKEYCHAIN_H

#include <optional>
#include <string>

// Generic-password items named by one key (service and account both the
// key), each holding one text.
class QLKeyChain {
 public:
  // Replaces the item.
  static void saveDataKeyChain(const std::string& text, const std::string& key);
  // Nothing when there is no item.
  static std::optional<std::string> getDataWithKey(const std::string& key);
  static void deleteDataWithKey(const std::string& key);
};

#endif
