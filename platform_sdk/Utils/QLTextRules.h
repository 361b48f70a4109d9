#ifndef PLATFORM_SDK_UTILS_QLTEXTRULES_H
#define PLATFORM_SDK_UTILS_QLTEXTRULES_H

#include <cstddef>
#include <string>

#include "hostkit/ui/text/TextInputs.h"

// Text rules the account screens share.
namespace ql {

// The text's length as the platform's strings count it (UTF-16 units).
size_t utf16Length(const std::string& utf8);
// The text after an edit replaces `length` bytes at byte `location` with
// `replacement`; an edit outside the text changes nothing.
std::string textAfterEdit(const std::string& text, size_t location, size_t length, const std::string& replacement);
// One or more characters, each from U+4E00 to U+9FA5.
bool isChinese(const std::string& utf8);
// 15 or 18 characters: 14 or 17 digits, then a digit, "x" or "X".
bool validateIdentityCard(const std::string& text);
// The text with its ASCII capitals made small (account names are addresses).
std::string lowercase(std::string text);
// An http or https address: the only kind the SDK downloads from a reply, so
// a reply cannot point a download at a local file or another scheme.
bool isWebAddress(const std::string& url);
// Refuses an edit after which the field would hold more than `max` UTF-16 units.
void limitLength(hostkit::TextField& field, size_t max);

}  // namespace ql

#endif
