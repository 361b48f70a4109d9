/*
 * Builds a form body by escaping each name and value before joining them.
 */
#include "hostkit/net/FormEncoding.h"

#include <cctype>

namespace hostkit {

std::string percentEscape(const std::string& text) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  // Unsigned, so a high byte indexes hex correctly: 0xE9 becomes "%E9".
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::string formEncode(const std::vector<std::pair<std::string, std::string>>& fields) {
  std::string out;
  for (const auto& field : fields) {
    // A literal "&" inside a field is already "%26", so separators stay distinct.
    if (!out.empty()) out += '&';
    out += percentEscape(field.first) + "=" + percentEscape(field.second);
  }
  return out;
}

}  // namespace hostkit
