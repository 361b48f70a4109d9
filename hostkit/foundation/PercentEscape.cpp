#include "hostkit/foundation/PercentEscape.h"

#include <cctype>
#include <cstdio>

namespace hostkit {
namespace {

// Every byte but ASCII letters, digits and those in `kept` becomes %XX.
std::string percentEscape(const std::string& text, const std::string& kept) {
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c) || kept.find(static_cast<char>(c)) != std::string::npos) {
      out += static_cast<char>(c);
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    }
  }
  return out;
}

}  // namespace

std::string percentEscapeFormValue(const std::string& text) { return percentEscape(text, "-._"); }

std::string percentEscapeQueryValue(const std::string& text) { return percentEscape(text, "-._~"); }

}  // namespace hostkit
