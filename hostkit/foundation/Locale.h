#ifndef HOSTKIT_FOUNDATION_LOCALE_H
#define HOSTKIT_FOUNDATION_LOCALE_H

#include <string>
#include <vector>

namespace hostkit {

// The user's "AppleLanguages" preference: locale identifiers, most preferred
// first ("zh-Hans", "en-US", ...). Defaults to {"en"}. Main thread only.
std::vector<std::string> preferredLanguages();
void setPreferredLanguages(const std::vector<std::string>& languages);

// The language code of a locale identifier: its first component, before
// any "-", "_" or "@" ("zh-Hans-CN" gives "zh").
std::string localeLanguageCode(const std::string& identifier);

}  // namespace hostkit

#endif
