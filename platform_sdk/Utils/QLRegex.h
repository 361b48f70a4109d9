#ifndef PLATFORM_SDK_UTILS_QLREGEX_H
#define PLATFORM_SDK_UTILS_QLREGEX_H

#include <string>

// Whether the whole UTF-8 text matches the pattern, with the platform's
// (ICU) rules: \w and \d take every script's letters and digits. A pattern
// that does not compile matches nothing.
bool wholeMatch(const std::string& pattern, const std::string& text);

#endif
