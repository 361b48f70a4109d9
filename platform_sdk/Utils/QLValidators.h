#ifndef PLATFORM_SDK_UTILS_QLVALIDATORS_H
#define PLATFORM_SDK_UTILS_QLVALIDATORS_H

#include <optional>
#include <string>

// Whole-text checks of what the account screens ask for; a missing text
// never matches. The screens word their own refusals.
namespace ql {

bool isValidateEmail(const std::optional<std::string>& text);
// Any eleven digits beginning with 1 pass, as do the carriers' ranges.
bool isValidatePhone(const std::optional<std::string>& text);
// 6 to 18 letters, digits or underscores.
bool isValidatePassword(const std::optional<std::string>& text);

}  // namespace ql

#endif
