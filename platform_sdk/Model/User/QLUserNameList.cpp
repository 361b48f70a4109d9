/*
 * Edits the remembered names by reading the whole list, filtering it and writing it back. Both
 * changes go through without, which leaves out the given name. With a, b and c stored, remembering
 * a stores b, c, a.
 */
#include "platform_sdk/Model/User/QLUserNameList.h"

#include "platform_sdk/Model/Keychain/QLKeyChain.h"
#include "platform_sdk/Utils/QLBase.h"

namespace {

constexpr const char* kKey = "user_name_list";

QLDict without(const std::string& name) {
  QLDict kept = QLDict::array();
  // Only objects whose username equals the name are dropped; entries of another shape are kept as
  // they are.
  for (const auto& record : QLUserNameList::load())
    if (!(record.is_object() && record.value("username", QLDict()) == QLDict(name))) kept.push_back(record);
  return kept;
}

void store(const QLDict& list) { QLKeyChain::saveDataKeyChain(QLBase::stringFromJson(list), kKey); }

}  // namespace

QLDict QLUserNameList::load() {
  std::optional<std::string> text = QLKeyChain::getDataWithKey(kKey);
  if (!text) return QLDict::array();
  QLDict list = QLDict::parse(*text, nullptr, false);
  return !list.is_discarded() && list.is_array() ? list : QLDict::array();
}

void QLUserNameList::remember(const std::string& name) {
  QLDict list = without(name);
  list.push_back(QLDict{{"username", name}});
  store(list);
}

void QLUserNameList::forget(const std::string& name) { store(without(name)); }
