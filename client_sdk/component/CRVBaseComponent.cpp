/*
 * Looks up operations and settings by name, giving false or null for a missing name instead of
 * failing.
 */
#include "client_sdk/component/CRVBaseComponent.h"

bool CRVObject::perform(const std::string& selector, const CRVDict& argument) {
  auto found = actions_.find(selector);
  if (found == actions_.end()) return false;
  Action action = found->second;  // the action may change the table
  action(argument);
  return true;
}

bool CRVBaseComponent::handleOpenURL(const std::string&, const std::string&, const CRVDict&) { return false; }

CRVDict CRVBaseComponent::getConfig(const std::string& key) const {
  if (!config.is_object()) return nullptr;
  auto found = config.find(key);
  // A stored null and a missing key look the same to the caller.
  return found == config.end() ? CRVDict() : *found;
}
