#ifndef HOSTKIT_FOUNDATION_PERCENTESCAPE_H
#define HOSTKIT_FOUNDATION_PERCENTESCAPE_H

#include <string>

namespace hostkit {

// The platform's percent-escaping of a form value: every UTF-8 byte but
// letters, digits, "-", "." and "_" becomes %XX (upper-case hex), so the
// URL-reserved characters ":/=,!$&'()*+;[]@#?" and "^%\"`<>{}\|~ " are all
// escaped.
std::string percentEscapeFormValue(const std::string& text);
// A URL query name or value: as above, with "~" (unreserved) also kept.
std::string percentEscapeQueryValue(const std::string& text);

}  // namespace hostkit

#endif
