/*
 * Tests an optional text as a whole against fixed e-mail, phone and password patterns, refusing a
 * missing text before its value is read.
 */
#include "platform_sdk/Utils/QLValidators.h"

#include "platform_sdk/Utils/QLRegex.h"

namespace ql {

bool isValidateEmail(const std::optional<std::string>& text) {
  return text && wholeMatch("[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,4}", *text);
}

bool isValidatePhone(const std::optional<std::string>& text) {
  static const char* const kPatterns[] = {
      "^1([0-9][0-9]|5[0-35-9]|8[025-9])\\d{8}$",
      "^1(34[0-8]|(3[5-9]|5[017-9]|8[278])\\d)\\d{7}$",
      "^1(3[0-2]|5[256]|8[56])\\d{8}$",
      "^1((33|53|8[09]|7[09])[0-9]|349)\\d{7}$",
  };
  if (!text) return false;
  // The first match decides: 13912345678 passes the first pattern, 39 matching [0-9][0-9] and the
  // rest \d{8}.
  for (const char* pattern : kPatterns)
    if (wholeMatch(pattern, *text)) return true;
  return false;
}

bool isValidatePassword(const std::optional<std::string>& text) { return text && wholeMatch("\\w{6,18}", *text); }

}  // namespace ql
