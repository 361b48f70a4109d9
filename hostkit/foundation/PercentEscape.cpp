#include "hostkit/foundation/PercentEscape.h"

#include <cctype>
#include <cstdio>

namespace hostkit {

std::string percentEscapeFormValue(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_') {
      out += static_cast<char>(c);
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    }
  }
  return out;
}

}  // namespace hostkit
