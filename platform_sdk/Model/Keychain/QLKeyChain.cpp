/*
 * Stores, reads and deletes texts in the keychain, removing an old item before its successor is
 * set.
 */
#include "platform_sdk/Model/Keychain/QLKeyChain.h"

#include "hostkit/security/Keychain.h"

void QLKeyChain::saveDataKeyChain(const std::string& text, const std::string& key) {
  hostkit::Keychain::shared().remove(key, key);
  hostkit::Keychain::shared().set(key, key, text);
}

std::optional<std::string> QLKeyChain::getDataWithKey(const std::string& key) {
  // Asked first, so an item with empty text differs from no item.
  if (!hostkit::Keychain::shared().has(key, key)) return std::nullopt;
  return hostkit::Keychain::shared().get(key, key);
}

void QLKeyChain::deleteDataWithKey(const std::string& key) { hostkit::Keychain::shared().remove(key, key); }
