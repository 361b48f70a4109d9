#ifndef HOSTKIT_FOUNDATION_BASE64_H
#define HOSTKIT_FOUNDATION_BASE64_H

#include <optional>
#include <string>
#include <string_view>

namespace hostkit {

// Base64 with the standard alphabet (A-Z, a-z, 0-9, "+", "/").

// One line, the final group filled up with "="; no bytes give "".
std::string base64Encode(std::string_view bytes);

// Whether the character is one of the 64 letters ("=" is not).
bool isBase64Letter(char c);

// Every character outside the alphabet ("=" and white space too) is skipped;
// a final group of one letter, which fills no whole byte, is dropped.
std::string base64DecodeLenient(std::string_view text);

// White space and "=" are skipped wherever they stand; any other character
// outside the alphabet, or a final group of one letter, gives nothing.
std::optional<std::string> base64DecodeStrict(std::string_view text);

}  // namespace hostkit

#endif
