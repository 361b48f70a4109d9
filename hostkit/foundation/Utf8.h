#ifndef HOSTKIT_FOUNDATION_UTF8_H
#define HOSTKIT_FOUNDATION_UTF8_H

#include <string>

namespace hostkit {

// Appends `code` as UTF-8, one to four bytes, as it stands: callers replace
// what their text may not hold (surrogates, codes beyond U+10FFFF).
void appendUtf8(std::string& out, unsigned long code);

}  // namespace hostkit

#endif
