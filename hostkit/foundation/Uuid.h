#ifndef HOSTKIT_FOUNDATION_UUID_H
#define HOSTKIT_FOUNDATION_UUID_H

#include <string>

namespace hostkit {

// A new random (version 4) UUID as upper-case hyphenated text.
std::string newUuidString();

}  // namespace hostkit

#endif
