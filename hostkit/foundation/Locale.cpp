/*
 * Keeps the preferred languages in one function-local static, which callers read as a copy.
 */
#include "hostkit/foundation/Locale.h"

namespace hostkit {
namespace {

std::vector<std::string>& languages() {
  static std::vector<std::string> preferred{"en"};
  return preferred;
}

}  // namespace

std::vector<std::string> preferredLanguages() { return languages(); }

void setPreferredLanguages(const std::vector<std::string>& list) { languages() = list; }

std::string localeLanguageCode(const std::string& identifier) {
  // Without a separator find_first_of gives npos, so "en" comes back whole.
  return identifier.substr(0, identifier.find_first_of("-_@"));
}

}  // namespace hostkit
